# Run by ctest through the include file tavvikard_add_suite_tests writes: lists a test program's
# suites and writes one test per suite. A program that cannot list its tests becomes one failing
# test that says why, rather than no tests at all. left_out names tests ("Suite.Test") that their
# suite's run leaves out.
function(tavvikard_write_suite_tests program list_file work_dir left_out)
  get_filename_component(name "${program}" NAME)
  execute_process(COMMAND "${program}" --gtest_list_tests
    WORKING_DIRECTORY "${work_dir}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 30)
  if(NOT result EQUAL 0)
    string(REPLACE "\"" "'" errors "${errors}")
    file(WRITE "${list_file}"
      "add_test(${name}_NOT_LISTED \"${CMAKE_COMMAND}\" -E echo \"${program} --gtest_list_tests failed (${result}): ${errors}\")\n"
      "set_tests_properties(${name}_NOT_LISTED PROPERTIES WILL_FAIL TRUE)\n")
    return()
  endif()
  set(text "")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends its name with a dot; a typed or
    # parameterised suite's name is followed by a comment.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(REPLACE "/" "_" test "${suite}")
      set(filter "${suite}.*")
      set(negative "")
      foreach(name IN LISTS left_out)
        if(name MATCHES "^${suite}\\.")
          list(APPEND negative "${name}")
        endif()
      endforeach()
      if(negative)
        list(JOIN negative ":" negative)
        string(APPEND filter "-${negative}")
      endif()
      string(APPEND text
        "add_test(${test} \"${program}\" \"--gtest_filter=${filter}\")\n"
        "set_tests_properties(${test} PROPERTIES WORKING_DIRECTORY \"${work_dir}\" TIMEOUT 300)\n")
    endif()
  endforeach()
  file(WRITE "${list_file}" "${text}")
endfunction()
