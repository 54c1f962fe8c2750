# SPDX-License-Identifier: MIT
# CPack's project configuration (CPACK_PROJECT_CONFIG_FILE), read by cpack
# for each generator before it stages anything. It gives the package one
# time for all it holds, SOURCE_DATE_EPOCH, which CPack writes as the time
# of every file, folder and archive member: the caller's, else the commit's,
# else the changelog's (cmake/SourceDate.cmake). Zip members also carry
# their time as the local clock shows it: cpack works in UTC.
include(${CPACK_TINTBOX_CMAKE_DIR}/SourceDate.cmake)
tintbox_source_date(${CPACK_TINTBOX_SOURCE_DIR} ${CPACK_TINTBOX_CHANGELOG} epoch how)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
set(ENV{TZ} UTC)
message(STATUS "CPack: SOURCE_DATE_EPOCH=${epoch}, ${how}")
