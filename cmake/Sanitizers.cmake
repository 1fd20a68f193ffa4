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
  # Line tables are all the sanitizers' reports need, and -O1 keeps their stacks whole; both build
  # in a fraction of full debug information's time.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
  endif()
endif()

