# Sanitized trees: the fuzz tree (clang, with libFuzzer's coverage on every library) and
# TAVVIKARD_SANITIZE (whichever compiler configures the tree). Both stop at the first report of
# AddressSanitizer or UndefinedBehaviorSanitizer, so a test that meets one fails.
if(TAVVIKARD_FUZZ OR TAVVIKARD_SANITIZE)
  set(TAVVIKARD_SANITIZED ON)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
else()
  set(TAVVIKARD_SANITIZED OFF)
endif()
if(TAVVIKARD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

