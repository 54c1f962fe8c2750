# SPDX-License-Identifier: MIT
# Where the packages' SOURCE_DATE_EPOCH comes from (cmake/SourceDate.cmake),
# in scratch trees under WORK: the caller's value first; else the time of
# the commit checked out, at the top of a clone only; else, in a tarball or
# a folder inside another repository, the changelog's latest entry, with
# its time zone. Prints "no git" and is skipped where git is missing.
# Run as: cmake -DSOURCE_DIR=... -DWORK=... -P source_date_check.cmake
cmake_policy(VERSION 3.25)
include(${SOURCE_DIR}/cmake/SourceDate.cmake)
find_program(GIT git)
if(NOT GIT)
  message("no git")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/clone/inner ${WORK}/tarball)
# A changelog whose latest entry is 2004-01-01 00:00:10 at UTC+1, above an
# older one.
set(changelog ${WORK}/changelog)
file(WRITE ${changelog} "tintbox (1.1) unstable; urgency=medium\n\n  * Newer.\n\n"
     " -- Someone <someone@tintbox.invalid>  Thu, 01 Jan 2004 00:00:10 +0100\n\n"
     "tintbox (1.0) unstable; urgency=medium\n\n  * Older.\n\n"
     " -- Someone <someone@tintbox.invalid>  Mon, 01 Jan 2001 00:00:00 +0000\n")
set(changelog_epoch 1072911610)

# A clone with one commit at a known time, made without the user's git
# configuration.
set(ENV{GIT_CONFIG_NOSYSTEM} 1)
set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
set(ENV{GIT_COMMITTER_DATE} "@1700000000 +0000")
foreach(step "init -q" "-c user.name=T -c user.email=t@tintbox.invalid commit -q --allow-empty -m one")
  separate_arguments(step)
  execute_process(COMMAND ${GIT} -C ${WORK}/clone ${step} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ${step} failed")
  endif()
endforeach()
unset(ENV{GIT_COMMITTER_DATE})

# Each case: the caller's SOURCE_DATE_EPOCH (- for none), the source folder,
# the date wanted.
set(cases
  "-|${WORK}/clone|1700000000"
  "1234567890|${WORK}/clone|1234567890"
  "1234567890|${WORK}/tarball|1234567890"
  "-|${WORK}/clone/inner|${changelog_epoch}"
  "-|${WORK}/tarball|${changelog_epoch}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 caller)
  list(GET case 1 source)
  list(GET case 2 wanted)
  if(caller STREQUAL "-")
    unset(ENV{SOURCE_DATE_EPOCH})
  else()
    set(ENV{SOURCE_DATE_EPOCH} ${caller})
  endif()
  tintbox_source_date(${source} ${changelog} epoch how)
  if(NOT epoch STREQUAL wanted)
    message(SEND_ERROR "SOURCE_DATE_EPOCH ${caller}, ${source}: got ${epoch} (${how}), wanted ${wanted}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
