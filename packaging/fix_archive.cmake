# SPDX-License-Identifier: MIT
# Run by CPack on the packages it has made, before it copies them out
# (CPACK_POST_BUILD_SCRIPTS): writes over the fields where CPack leaves what
# the builder's machine had rather than what the sources say.
#  - A .deb is an ar archive of three members, each with a header of text
#    fields; CPack takes their modes from its scratch files, so from the
#    builder's umask. Every member gets rw-r--r--, owner and group 0 and the
#    package's SOURCE_DATE_EPOCH, as dpkg-deb writes them.
#  - A zip member carries its owner's and group's numbers (the "ux" extra
#    field, in the local and the central header): 0 for all, as in the .deb.
#  - A tar member carries its owner's and group's numbers and names, which
#    CPack takes from the staged files; in an .xz stream they cannot be
#    written over in place, so the .tar.xz is written again from the same
#    staged folder by GNU tar: owner and group 0, the members in name
#    order, each at SOURCE_DATE_EPOCH, then xz on one thread (its stream
#    does not follow the machine's cores).
# Fields are rewritten in place, at the same length, with dd; nothing else
# of the file changes.

# Writes <text> over the file's bytes from <offset> on.
function(overwrite file offset text)
  set(scratch ${file}.field)
  file(WRITE ${scratch} "${text}")
  execute_process(COMMAND dd if=${scratch} of=${file} bs=1 seek=${offset} conv=notrunc status=none
                  RESULT_VARIABLE result)
  file(REMOVE ${scratch})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dd could not write ${file} at ${offset}")
  endif()
endfunction()

# Writes <count> zero bytes over the file's bytes from <offset> on.
function(zero file offset count)
  execute_process(COMMAND dd if=/dev/zero of=${file} bs=1 seek=${offset} count=${count} conv=notrunc status=none
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dd could not write ${file} at ${offset}")
  endif()
endfunction()

# <out> = the file's <count> bytes from <offset> on (an expression such as
# "${header} + 28"), as a little-endian number.
function(read_number file offset count out)
  math(EXPR offset "${offset}")
  file(READ ${file} hex OFFSET ${offset} LIMIT ${count} HEX)
  string(REGEX MATCHALL ".." bytes "${hex}")
  list(REVERSE bytes)
  list(JOIN bytes "" hex)
  math(EXPR value "0x${hex}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# A text field of an ar header: <value> left-aligned in <width> characters.
function(ar_field value width out)
  string(LENGTH "${value}" length)
  math(EXPR pad "${width} - ${length}")
  string(REPEAT " " ${pad} spaces)
  set(${out} "${value}${spaces}" PARENT_SCOPE)
endfunction()

function(fix_deb deb)
  file(SIZE ${deb} size)
  file(READ ${deb} magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is not an ar archive")
  endif()
  # An ar header: name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n".
  ar_field("$ENV{SOURCE_DATE_EPOCH}" 12 mtime)
  ar_field(0 6 owner)
  ar_field(100644 8 mode)
  set(offset 8)
  while(offset LESS size)
    math(EXPR size_at "${offset} + 48")
    file(READ ${deb} member_size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at ${offset}")
    endif()
    math(EXPR fields_at "${offset} + 16")
    overwrite(${deb} ${fields_at} "${mtime}${owner}${owner}${mode}")
    # Members start at even offsets.
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endfunction()

# Zeroes the owner and group of the "ux" field (0x7875) among the extra
# fields that lie at <offset>, <length> bytes long.
function(zero_zip_owner zip offset length)
  math(EXPR offset "${offset}")
  math(EXPR end "${offset} + ${length}")
  while(offset LESS end)
    read_number(${zip} ${offset} 2 id)
    read_number(${zip} "${offset} + 2" 2 field_size)
    if(id EQUAL 30837) # 0x7875: version 1, then each number after its width
      math(EXPR owner_at "${offset} + 6")
      read_number(${zip} "${owner_at} - 1" 1 owner_width)
      zero(${zip} ${owner_at} ${owner_width})
      math(EXPR group_at "${owner_at} + ${owner_width} + 1")
      read_number(${zip} "${group_at} - 1" 1 group_width)
      zero(${zip} ${group_at} ${group_width})
    endif()
    math(EXPR offset "${offset} + 4 + ${field_size}")
  endwhile()
endfunction()

# Stops unless the four bytes at <offset> are the zip record signature
# <signature> (as a number) that starts <what>.
function(expect_zip_record zip offset signature what)
  read_number(${zip} ${offset} 4 found)
  if(NOT found EQUAL signature)
    message(FATAL_ERROR "${zip}: no ${what} at ${offset}")
  endif()
endfunction()

function(fix_zip zip)
  # The end record (no archive comment: CPack writes none) says where the
  # central headers are; each names its member's local header.
  file(SIZE ${zip} size)
  if(size LESS 22)
    message(FATAL_ERROR "${zip} is too short for a zip")
  endif()
  math(EXPR end_at "${size} - 22")
  expect_zip_record(${zip} ${end_at} 101010256 "end of central directory record") # 0x06054b50
  read_number(${zip} "${end_at} + 10" 2 count)
  read_number(${zip} "${end_at} + 16" 4 header)
  foreach(unused RANGE 1 ${count})
    expect_zip_record(${zip} ${header} 33639248 "central header") # 0x02014b50
    # A central header's lengths of name, extra fields and comment at 28, 30
    # and 32; its local header's offset at 42.
    read_number(${zip} "${header} + 28" 2 name)
    read_number(${zip} "${header} + 30" 2 extra)
    read_number(${zip} "${header} + 32" 2 comment)
    read_number(${zip} "${header} + 42" 4 local)
    zero_zip_owner(${zip} "${header} + 46 + ${name}" ${extra})
    # The local header: its name's and extra fields' lengths at 26 and 28.
    expect_zip_record(${zip} ${local} 67324752 "local header") # 0x04034b50
    read_number(${zip} "${local} + 26" 2 local_name)
    read_number(${zip} "${local} + 28" 2 local_extra)
    zero_zip_owner(${zip} "${local} + 30 + ${local_name}" ${local_extra})
    math(EXPR header "${header} + 46 + ${name} + ${extra} + ${comment}")
  endforeach()
endfunction()

function(fix_tar_xz package)
  # The staged folder is the archive's one top folder, named as the archive.
  get_filename_component(name ${package} NAME)
  string(REGEX REPLACE "\\.tar\\.xz$" "" top "${name}")
  get_filename_component(staged_top ${CPACK_TEMPORARY_DIRECTORY} NAME)
  get_filename_component(staging ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
  if(NOT staged_top STREQUAL top OR NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
    message(FATAL_ERROR "no staged ${top} for ${package} (${CPACK_TEMPORARY_DIRECTORY})")
  endif()
  set(scratch ${staging}/${top}.tar)
  execute_process(COMMAND tar --create --file=${scratch} --format=gnu --sort=name --owner=0 --group=0
                          --numeric-owner --mtime=@$ENV{SOURCE_DATE_EPOCH} -C ${staging} ${top}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "tar could not write ${scratch}")
  endif()
  execute_process(COMMAND xz --threads=1 -6 --stdout ${scratch} OUTPUT_FILE ${package} RESULT_VARIABLE result)
  file(REMOVE ${scratch})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "xz could not write ${package}")
  endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    fix_deb(${package})
  elseif(package MATCHES "\\.zip$")
    fix_zip(${package})
  elseif(package MATCHES "\\.tar\\.xz$")
    fix_tar_xz(${package})
  endif()
endforeach()
