# SPDX-License-Identifier: MIT
# cmake -DOUTPUT=<file> -DFORMS=<a.ui,b.ui> -P FormLayout.cmake
#
# The layout of the form definitions as one table, for the scripts that
# drive the built program from outside and click its controls (the
# end-to-end tests, the pictures in docs/, the benchmark): the places are
# read from the definitions here, at build time, and nowhere typed again.
# One line per fact, fields separated by blanks, in design pixels at 120
# pixels per inch (TForm::ApplyDesign, platform/form.h):
#
#   form    FORM CLIENT-WIDTH CLIENT-HEIGHT
#   control FORM NAME X Y WIDTH HEIGHT     (in the client area, panels resolved)
#
# The definitions are Qt Designer files as the project writes them; the
# table holds what the scripts need, not all of a definition.

cmake_minimum_required(VERSION 3.25)

set(blank "[ \t\r\n]*")
set(number "-?[0-9]+")
set(widget_start "<widget class=\"[A-Za-z_:]+\" name=\"[A-Za-z0-9_]+\">")
set(rect "<rect>${blank}<x>${number}</x>${blank}<y>${number}</y>${blank}<width>${number}</width>${blank}<height>${number}</height>${blank}</rect>")
set(client "<property name=\"Client(Width|Height)\" stdset=\"0\">${blank}<number>${number}</number>")
set(token "${widget_start}|</widget>|${rect}|${client}")

string(REPLACE "," ";" FORMS "${FORMS}")
set(lines "")
foreach(ui IN LISTS FORMS)
  file(READ "${ui}" content)
  string(REGEX MATCHALL "${token}" tokens "${content}")
  # The widgets open around the current token: their names and offsets
  # (x;y) in the client area.
  set(names "")
  set(offsets "")
  set(form "")
  set(client_width "")
  set(client_height "")
  foreach(t IN LISTS tokens)
    list(LENGTH names depth)
    if(t MATCHES "^<widget class=\"[A-Za-z_:]+\" name=\"([A-Za-z0-9_]+)\">$")
      set(name ${CMAKE_MATCH_1})
      if(depth EQUAL 0)
        set(form ${name})
      endif()
      list(APPEND names ${name})
      list(APPEND offsets "0,0")
    elseif(t STREQUAL "</widget>")
      list(POP_BACK names)
      list(POP_BACK offsets)
    elseif(t MATCHES "^<rect>${blank}<x>(${number})</x>${blank}<y>(${number})</y>${blank}<width>(${number})</width>${blank}<height>(${number})</height>")
      set(x ${CMAKE_MATCH_1})
      set(y ${CMAKE_MATCH_2})
      set(w ${CMAKE_MATCH_3})
      set(h ${CMAKE_MATCH_4})
      # Only the controls of the client area (below "centralwidget").
      if(depth GREATER 2)
        list(GET names 1 area)
        if(area STREQUAL "centralwidget")
          math(EXPR parent "${depth} - 2")
          list(GET offsets ${parent} parent_offset)
          string(REPLACE "," ";" parent_offset "${parent_offset}")
          list(GET parent_offset 0 px)
          list(GET parent_offset 1 py)
          math(EXPR x "${x} + ${px}")
          math(EXPR y "${y} + ${py}")
          math(EXPR last "${depth} - 1")
          list(GET names ${last} name)
          list(REMOVE_AT offsets ${last})
          list(APPEND offsets "${x},${y}")
          string(APPEND lines "control ${form} ${name} ${x} ${y} ${w} ${h}\n")
        endif()
      endif()
    elseif(t MATCHES "^<property name=\"Client(Width|Height)\" stdset=\"0\">${blank}<number>(${number})</number>")
      if(CMAKE_MATCH_1 STREQUAL "Width")
        set(client_width ${CMAKE_MATCH_2})
      else()
        set(client_height ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
  if(form STREQUAL "" OR client_width STREQUAL "" OR client_height STREQUAL "")
    message(FATAL_ERROR "${ui}: no form with ClientWidth and ClientHeight")
  endif()
  string(PREPEND lines "form ${form} ${client_width} ${client_height}\n")
  string(APPEND table "${lines}")
  set(lines "")
endforeach()

file(WRITE "${OUTPUT}.new" "# Generated from the form definitions by cmake/FormLayout.cmake.\n${table}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
