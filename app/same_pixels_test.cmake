# Runs plenivo twice with the same flags (each in a fresh data folder) and expects the two screenshots
# to be the same file, byte for byte. Variables: PLENIVO, ARGS, DIR.
separate_arguments(run_args UNIX_COMMAND "${ARGS}")
foreach(run a b)
  file(REMOVE_RECURSE "${DIR}/${run}")
  execute_process(COMMAND ${PLENIVO} ${run_args} --data-dir "${DIR}/${run}" --screenshot "${DIR}/${run}.png"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: plenivo exited with ${rc}\n${out}\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/a.png" "${DIR}/b.png" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the two runs drew different pictures: ${DIR}/a.png and ${DIR}/b.png")
endif()
