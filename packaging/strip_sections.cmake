# SPDX-License-Identifier: MIT
# Run by CPack on the staged package, after CPACK_STRIP_FILES has stripped
# the program: takes out the sections that a stripped Debian program does
# not carry either (the compilers' .comment and the bare .note), as
# Debian's own dh_strip does.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*/bin/tintbox")
if(NOT programs)
  message(FATAL_ERROR "no staged usr/bin/tintbox under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_TINTBOX_OBJCOPY}" --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "objcopy failed on ${program}: ${result}")
  endif()
endforeach()
