# SPDX-License-Identifier: MIT
# tintbox_draw_icons(<dir> <out-var> <size>...): the rule that draws the
# project's icon (ui/glyphs/tintbox.xpm, 32 x 32) as
# <dir>/<size>x<size>/apps/tintbox.png at each size, scaled without
# smoothing by tintbox_render_icon (packaging/); <out-var> receives the
# files, in the order of the sizes. Used for the Linux desktop's icons and
# for Windows' .ico.
function(tintbox_draw_icons dir out)
  set(source ${PROJECT_SOURCE_DIR}/ui/glyphs/tintbox.xpm)
  set(files)
  foreach(size IN LISTS ARGN)
    list(APPEND files ${dir}/${size}x${size}/apps/tintbox.png)
  endforeach()
  list(JOIN ARGN " " sizes)
  add_custom_command(OUTPUT ${files}
    COMMAND tintbox_render_icon ${source} ${dir} ${ARGN}
    DEPENDS tintbox_render_icon ${source}
    COMMENT "Drawing the icon at ${sizes} pixels")
  set(${out} ${files} PARENT_SCOPE)
endfunction()
