# SPDX-License-Identifier: MIT
# The portable Linux Tintbox as one download: tintbox-VERSION-linux-x86_64.tar.xz,
# made by CPack (cpack in the build folder), a folder of that name holding
# the program, which needs no installing, with the licence, the README, the
# manual page, the desktop entry and the icons (icons/hicolor, above) beside
# it, laid out as a user's ~/.local wants them (docs/USING.md says where
# each goes).
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE tintbox.1 tintbox.desktop
        DESTINATION .)

set(CPACK_GENERATOR TXZ)
set(CPACK_PACKAGE_VENDOR "Tintbox")
set(CPACK_PACKAGE_FILE_NAME tintbox-${PROJECT_VERSION}-linux-x86_64)
# One compressing thread: xz splits its stream by the threads it has, so
# the bytes would follow the building machine's cores.
set(CPACK_ARCHIVE_THREADS 1)
include(CPack)
