# Project-wide flags. -ffp-contract=off keeps the economy's 32-bit float arithmetic exact: no fused
# multiply-adds that would change a price in the last bit on some machines.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off)
# Clang's -Wall (the browser build) also warns of a member hiding a base class's overload, which
# GCC's does not: components do that on purpose (an Init of their own beside Injectable::Init()).
if(EMSCRIPTEN)
  add_compile_options(-Wno-overloaded-virtual)
endif()
if(TOLLBROOK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# GCC 12 reports false -Wrestrict and -Wstringop-overflow hits inside libstdc++'s std::string at -O2
# and above (GCC bug 105329); they are not in our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-stringop-overflow)
endif()
