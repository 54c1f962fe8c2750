# SPDX-License-Identifier: MIT
# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build. Every
# UB finding aborts, so a sanitizer run cannot pass with a report in its log.
if(TINTBOX_SANITIZE)
  if(MSVC)
    add_compile_options(/fsanitize=address)
  else()
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()
