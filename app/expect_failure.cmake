# Runs plenivo and expects it to refuse: a non-zero exit and an error matching EXPECT.
# Variables: PLENIVO (a list: the program and what runs it), ARGS, EXPECT.
separate_arguments(run_args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PLENIVO} ${run_args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "plenivo exited with 0; a refusal was expected\n${out}\n${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "plenivo's error does not say '${EXPECT}'\n${err}")
endif()
message(STATUS "exit ${rc}: ${err}")
