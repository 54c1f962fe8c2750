# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and Qt need). Used for Qt itself (scripts/windows)
# and for Tintbox (the windows presets). Programs built here run on this
# machine under Wine, which CTest and custom commands use as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TINTBOX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TINTBOX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TINTBOX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TINTBOX_MINGW_TRIPLET}-windres)

# The host's Qt (Debian's qt6-base-dev), whose moc, rcc and uic the cross
# builds run, for Qt itself and for Tintbox.
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The CMake files of the host's Qt")

# The static Qt that scripts/windows builds, where scripts/staticqt.sh puts
# it; a different one can be given with -DTINTBOX_WINDOWS_QT=<prefix>.
include(${CMAKE_CURRENT_LIST_DIR}/StaticQt.cmake)
if(NOT TINTBOX_WINDOWS_QT)
  tintbox_static_qt_prefix(windows TINTBOX_WINDOWS_QT)
endif()
tintbox_forget_other_qt(${TINTBOX_WINDOWS_QT})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TINTBOX_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/${TINTBOX_MINGW_TRIPLET} ${TINTBOX_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine, in a prefix of the build folder's own (cmake/wine.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh ${CMAKE_BINARY_DIR}/wineprefix)
