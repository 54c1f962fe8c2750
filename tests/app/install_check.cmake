# Installs the build into a fresh prefix and checks that the program, its
# desktop entry and its icon land where a Linux desktop looks for them.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/tintbox share/applications/tintbox.desktop
             share/icons/hicolor/32x32/apps/tintbox.xpm)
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
file(STRINGS "${PREFIX}/share/icons/hicolor/32x32/apps/tintbox.xpm" icon LIMIT_COUNT 4)
if(NOT icon MATCHES "\"32 32 ")
  message(FATAL_ERROR "the icon is not 32 x 32")
endif()
