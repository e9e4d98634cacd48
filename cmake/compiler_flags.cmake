# Warnings on everywhere, and no fused multiply-add contraction anywhere, so
# that the signal path rounds every product and sum the same way on every
# compiler and platform.
if(MSVC)
  add_compile_options(/W4 /fp:precise /utf-8)
else()
  add_compile_options(-Wall -Wextra -ffp-contract=off)
endif()
