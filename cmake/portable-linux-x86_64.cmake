# SPDX-License-Identifier: MIT
# The portable Linux build (the portable presets; scripts/portable): the
# same compilers as the Debian build, linked against the static Qt that
# scripts/portable builds, where scripts/staticqt.sh puts it; a different
# one can be given with -DTINTBOX_PORTABLE_QT=<prefix>. What the build does
# differently for every target is cmake/Portable.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/StaticQt.cmake)
if(NOT TINTBOX_PORTABLE_QT)
  tintbox_static_qt_prefix(linux TINTBOX_PORTABLE_QT)
endif()
tintbox_forget_other_qt(${TINTBOX_PORTABLE_QT})
set(TINTBOX_PORTABLE ON CACHE BOOL "Build the portable Linux binary against a static Qt")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TINTBOX_PORTABLE_QT)
# Searched before the system's prefixes, so that Debian's shared Qt is not
# taken; the libraries Qt itself links (xcb, fontconfig...) are the system's.
list(PREPEND CMAKE_PREFIX_PATH ${TINTBOX_PORTABLE_QT})
