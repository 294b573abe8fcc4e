# Project-wide flags. -ffp-contract=off keeps the economy's 32-bit float arithmetic exact: no fused
# multiply-adds that would change a price in the last bit on some machines.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off)
if(TOLLBROOK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
