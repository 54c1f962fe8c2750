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

# Qt's deprecations, for the project's code on every Qt it builds with (6.4
# to 6.8): what Qt deprecated up to 6.4, the oldest of them, is not even
# declared, so no use of it can come back; whatever any later Qt 6 has
# deprecated, or announces for a later version, warns, and is an error with
# TINTBOX_WERROR, so the build itself says when a newer Qt has deprecated
# something the code uses. Qt 6.5 renamed the two settings; Qt 6.4 knows
# only the older names, which later versions still read.
target_compile_definitions(tintbox_warnings INTERFACE
  QT_DISABLE_DEPRECATED_UP_TO=0x060400 QT_DISABLE_DEPRECATED_BEFORE=0x060400
  QT_WARN_DEPRECATED_UP_TO=0x070000 QT_DEPRECATED_WARNINGS_SINCE=0x070000)
