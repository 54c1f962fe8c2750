# SPDX-License-Identifier: MIT
# tintbox.exe as Windows wants a program: a GUI-subsystem program (no
# console window) carrying its icon, version and manifest as resources.
# Included by app/CMakeLists.txt for the Windows build, in its scope.
enable_language(RC)
set_target_properties(tintbox PROPERTIES WIN32_EXECUTABLE ON)

# The .ico: the icon drawn as for the Linux desktop (cmake/Icons.cmake), at
# the sizes Windows picks from between 100 % and 200 % scaling (and 256 for
# Explorer's large views), put together by icotool (icoutils). The drawing
# program is a Windows program here too; CMake runs it under the emulator
# (Wine).
find_program(ICOTOOL icotool REQUIRED)
tintbox_draw_icons(${CMAKE_CURRENT_BINARY_DIR}/ico ico_pngs 16 24 32 48 64 128 256)
# The 256 x 256 image is kept as PNG in the file, the others as bitmaps.
list(POP_BACK ico_pngs ico_large)
set(TINTBOX_ICO ${CMAKE_CURRENT_BINARY_DIR}/tintbox.ico)
add_custom_command(OUTPUT ${TINTBOX_ICO}
  COMMAND ${ICOTOOL} --create --output=${TINTBOX_ICO} ${ico_pngs} --raw=${ico_large}
  DEPENDS ${ico_pngs} ${ico_large}
  COMMENT "Making tintbox.ico from the project's icon")

set(TINTBOX_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
string(REPLACE "." "," TINTBOX_FILE_VERSION_COMMAS ${TINTBOX_FILE_VERSION})
set(TINTBOX_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/tintbox.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tintbox.manifest ${TINTBOX_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tintbox.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tintbox.rc @ONLY)
target_sources(tintbox PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tintbox.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tintbox.rc PROPERTIES
  OBJECT_DEPENDS "${TINTBOX_ICO};${TINTBOX_MANIFEST}")
