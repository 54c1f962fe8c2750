# SPDX-License-Identifier: MIT
# tintbox_static_qt_prefix(<platform> <out-var>): where the scripts build
# the static Qt of <platform> ("mingw" for Windows, "linux" for the portable
# build; scripts/staticqt.sh): in the user's cache folder ($XDG_CACHE_HOME,
# else ~/.cache), qt-<version>-<platform>-static, the version being the host
# Qt's (whose tools the Windows one uses, and from whose source both come).
# Read by the toolchain files, so before any project() or find_package.
function(tintbox_static_qt_prefix platform out)
  file(STRINGS /usr/lib/x86_64-linux-gnu/cmake/Qt6/Qt6ConfigVersionImpl.cmake host_qt
       REGEX "^set\\(PACKAGE_VERSION \"[0-9.]+\"\\)$")
  string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" host_qt "${host_qt}")
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache "$ENV{XDG_CACHE_HOME}")
  else()
    set(cache "$ENV{HOME}/.cache")
  endif()
  set(${out} "${cache}/tintbox/qt-${host_qt}-${platform}-static" PARENT_SCOPE)
endfunction()
