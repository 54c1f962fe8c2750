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

# tintbox_forget_other_qt(<prefix>): a build folder configured before
# against another static Qt (the options changed, and with them the folder
# the script names) keeps that Qt's package folders in its cache, which
# find_package would take again: they are dropped, so that Qt is found at
# <prefix>.
function(tintbox_forget_other_qt prefix)
  if(NOT DEFINED CACHE{Qt6_DIR})
    return()
  endif()
  string(FIND "${Qt6_DIR}" "${prefix}/" at)
  if(at EQUAL 0)
    return()
  endif()
  get_cmake_property(names CACHE_VARIABLES)
  foreach(name IN LISTS names)
    if(name MATCHES "^Qt6.*_DIR$")
      unset(${name} CACHE)
    endif()
  endforeach()
endfunction()
