# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and checks that the program, its
# desktop entry, its icon and its manual page land where a Linux desktop
# looks for them.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/tintbox share/applications/tintbox.desktop
             share/icons/hicolor/32x32/apps/tintbox.png share/man/man1/tintbox.1.gz)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/tintbox.desktop" entry)
foreach(line "Type=Application" "Exec=tintbox" "Icon=tintbox" "Terminal=false")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/32x32/apps/tintbox.png" icon LIMIT 24 HEX)
# PNG signature, then the IHDR chunk with width and height 32.
if(NOT icon MATCHES "^89504e470d0a1a0a0000000d4948445200000020" OR NOT icon MATCHES "00000020$")
  message(FATAL_ERROR "the icon is not a 32 x 32 PNG")
endif()
