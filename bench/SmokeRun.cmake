# One benchmark's smoke run (cmake -DBENCH=<program> -P SmokeRun.cmake): it must end with 0, state
# its goal and report no benchmark that errored. Whether a goal was met is not judged here.
execute_process(COMMAND ${BENCH} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${BENCH} ended with ${code}")
endif()
if(NOT out MATCHES "goal")
  message(FATAL_ERROR "${BENCH} printed no goal line")
endif()
if(out MATCHES "ERROR OCCURRED" OR err MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "a benchmark of ${BENCH} errored")
endif()
