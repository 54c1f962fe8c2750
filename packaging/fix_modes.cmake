# SPDX-License-Identifier: MIT
# Run by CPack on the staged package before it archives it: every folder
# and every file that anyone may run gets rwxr-xr-x, every other file
# rw-r--r--, whatever umask built, installed or staged them (as Debian's
# dh_fixperms does for its packages).
execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_DIRECTORY}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "chmod failed on ${CPACK_TEMPORARY_DIRECTORY}: ${result}")
endif()
