# SPDX-License-Identifier: MIT
# Tintbox for Windows as one download: a zip made by CPack (cpack in the
# build folder) holding tintbox.exe, which needs no installing, with the
# README and the licence beside it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_VENDOR "Tintbox")
set(CPACK_PACKAGE_FILE_NAME tintbox-${PROJECT_VERSION}-windows-x86_64)
include(CPack)
