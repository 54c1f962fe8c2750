# SPDX-License-Identifier: MIT
# What the Windows build does differently from the Linux one, for every
# target: the cross build's Qt is static and its C++ runtime must be too.

# Without -static the programs still need libstdc++-6.dll, libgcc_s_seh-1.dll
# and libwinpthread-1.dll beside them; with it they need Windows' own DLLs
# only, tests included, so Wine runs them from the build folder as they are.
if(MINGW)
  add_link_options(-static)
endif()

# The resources are compiled by the build machine's rcc (Debian's, which
# compresses with zstd); the static Qt for Windows has no zstd to read them
# with, so they are written with zlib or uncompressed.
if(CMAKE_CROSSCOMPILING)
  list(APPEND CMAKE_AUTORCC_OPTIONS --no-zstd)
endif()
