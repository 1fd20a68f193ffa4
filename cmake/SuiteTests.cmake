# tavvikard_add_suite_tests(target): one ctest test per test suite of a GoogleTest program, named
# after the suite. A unit test costs little next to its program's start (the libraries, and for the
# drawing tests an OpenGL context), so a suite's tests share one start. The suites are listed when
# ctest starts, from the program as built, so a new suite never goes unrun. The tests named in
# TAVVIKARD_SUITE_TESTS_LEFT_OUT ("Suite.Test") are left out of their suites' runs.
function(tavvikard_add_suite_tests target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(program \"$<TARGET_FILE:${target}>\")
set(list_file \"${list_file}\")
if(NOT EXISTS \"\${list_file}\" OR \"\${program}\" IS_NEWER_THAN \"\${list_file}\")
  include(\"${TAVVIKARD_SUITE_TESTS_SCRIPT}\")
  tavvikard_write_suite_tests(\"\${program}\" \"\${list_file}\" \"${CMAKE_CURRENT_BINARY_DIR}\"
    \"${TAVVIKARD_SUITE_TESTS_LEFT_OUT}\")
endif()
include(\"\${list_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

set(TAVVIKARD_SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/SuiteTestsList.cmake")
