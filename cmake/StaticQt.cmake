# SPDX-License-Identifier: MIT
# tintbox_static_qt_prefix(<platform> <out-var>): the install folder of the
# static Qt of <platform> ("windows", or "linux" for the portable build), as
# scripts/staticqt.sh, which builds it, says: that script owns the folder,
# the Qt version in its name and the options, so CMake asks it rather than
# working the folder out again. Read by the toolchain files, so before any
# project() or find_package.
function(tintbox_static_qt_prefix platform out)
  execute_process(COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../scripts/staticqt.sh prefix ${platform}
                  OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed OR prefix STREQUAL "")
    message(FATAL_ERROR "scripts/staticqt.sh gave no folder for the static Qt of ${platform}")
  endif()
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()
