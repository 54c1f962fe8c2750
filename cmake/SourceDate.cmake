# SPDX-License-Identifier: MIT
# The dates that a build and its packages give their files, as
# SOURCE_DATE_EPOCH (seconds since 1970-01-01 UTC) is defined by
# reproducible-builds.org. Included by cmake/Reproducible.cmake at configure
# time and by packaging/source_date.cmake inside cpack; uses git and GNU date.

# tintbox_changelog_date(<changelog> <out>): the date of the latest entry of
# a Debian changelog, the one on its first trailer line
# (" -- Name <address>  Wed, 16 Dec 2026 12:00:00 +0000"), as
# dpkg-parsechangelog reads it for dpkg-buildpackage.
function(tintbox_changelog_date changelog out)
  file(STRINGS ${changelog} trailer REGEX "^ -- .+  [^ ]" LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .+  ([^ ].*)$" "\\1" when "${trailer}")
  execute_process(COMMAND date -u -d "${when}" +%s
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE result ERROR_QUIET)
  if(NOT trailer OR NOT result EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${changelog}: no date on the latest entry's trailer line")
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# tintbox_source_date(<source-dir> <changelog> <out> <how>): the packages'
# SOURCE_DATE_EPOCH: the caller's when it is set; else the time of the
# commit checked out, when <source-dir> is the top of a git work tree (a
# clone, not a tarball unpacked inside some other repository); else the
# date of the changelog's latest entry. <how> receives where it came from.
function(tintbox_source_date source changelog out how)
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not a number of seconds")
    endif()
    set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    set(${how} "set by the caller" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND git -C ${source} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE result ERROR_QUIET)
  if(result EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${source}" source)
  endif()
  if(result EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND git -C ${source} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE result ERROR_QUIET)
    if(result EQUAL 0 AND epoch MATCHES "^[0-9]+$")
      set(${out} ${epoch} PARENT_SCOPE)
      set(${how} "the time of the commit checked out" PARENT_SCOPE)
      return()
    endif()
  endif()
  tintbox_changelog_date(${changelog} epoch)
  set(${out} ${epoch} PARENT_SCOPE)
  set(${how} "the date of the changelog's latest entry (not at the top of a git checkout)" PARENT_SCOPE)
endfunction()
