# SPDX-License-Identifier: MIT
# What the portable Linux build does differently from the Debian one, for
# every target: Qt is linked in (a static Qt, cmake/portable-linux-x86_64.cmake),
# and so are the C++ runtime and GCC's support library, so that the program
# needs of the system only glibc and the libraries of the X client, the
# keyboard map and the fonts, which every desktop distribution has. glibc
# itself stays shared (a static glibc cannot load the NSS and locale
# modules), so the oldest glibc it runs on is the build machine's
# symbol versions' (scripts/portable checks them).
if(NOT TINTBOX_PORTABLE)
  return()
endif()
if(NOT TINTBOX_STATIC_QT)
  message(FATAL_ERROR "The portable build needs a static Qt; found a shared one in ${Qt6_DIR} "
                      "(scripts/portable --qt builds it)")
endif()
add_link_options(-static-libstdc++ -static-libgcc)
