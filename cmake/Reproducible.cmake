# SPDX-License-Identifier: MIT
# What the build does so that two builds of one commit give the same bytes
# whatever their folders and the times their files were checked out; the
# packages' own part (times, modes, owners) is packaging/CMakeLists.txt.
#
# The compilers name no folder of the machine that builds: the source tree
# becomes "." and the build folder "build" in the debug information, in
# __FILE__ and in every other path they write (so in the build-id that the
# linker hashes over the debug information, which outlives stripping). The
# build folder's rule comes last, so it wins (GCC takes the last that fits)
# where the build folder lies inside the source tree. A static Qt (the
# Windows one, the portable one), which lives under the builder's home
# folder, becomes "qt"; what Qt's own build wrote into its objects is
# mapped where that Qt is built (scripts/staticqt.sh).
include(${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake)

if(NOT MSVC)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
  foreach(static_qt IN ITEMS ${TINTBOX_WINDOWS_QT} ${TINTBOX_PORTABLE_QT})
    add_compile_options(-ffile-prefix-map=${static_qt}=qt)
  endforeach()
  add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# MinGW's linker writes the time of linking into the program's header
# unless told to write zero.
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()

# moc's output includes the header it was made from, by default through a
# path relative to the build folder ("../../../ui/getcolor.h"), which the
# compilers then write into the debug information: it would change with
# where the build folder lies. With the path prefix, moc names the header
# from the target's include folder ("ui/getcolor.h"), the same everywhere.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

# rcc writes each resource's file time into the program, and a checkout
# gives its files the time of checking out: rcc runs with SOURCE_DATE_EPOCH
# at the release's date (packaging/changelog) instead, whatever the
# caller's environment, so that the program depends on its sources alone.
# tintbox_reproducible_rcc(<target>...) gives those targets that rcc.
tintbox_changelog_date(${PROJECT_SOURCE_DIR}/packaging/changelog TINTBOX_RELEASE_EPOCH)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
function(tintbox_reproducible_rcc)
  get_target_property(rcc Qt6::rcc LOCATION)
  set(wrapper ${PROJECT_BINARY_DIR}/rcc-at-release-date)
  file(CONFIGURE OUTPUT ${wrapper}
       CONTENT "#!/bin/sh\nSOURCE_DATE_EPOCH=${TINTBOX_RELEASE_EPOCH} exec \"${rcc}\" \"$@\"\n")
  file(CHMOD ${wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set_target_properties(${ARGN} PROPERTIES AUTORCC_EXECUTABLE ${wrapper})
endfunction()
