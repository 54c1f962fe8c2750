# SPDX-License-Identifier: MIT
# Full warnings for the project's own targets, tests included. Third-party
# headers (Qt, MPFR) come in as system includes and stay quiet.
add_library(tintbox_warnings INTERFACE)
if(MSVC)
  target_compile_options(tintbox_warnings INTERFACE /W4 /permissive-
    $<$<BOOL:${TINTBOX_WERROR}>:/WX>)
else()
  target_compile_options(tintbox_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
    $<$<BOOL:${TINTBOX_WERROR}>:-Werror>)
endif()
