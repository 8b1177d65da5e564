# Plays a play sequence in one escape-play process: tools/one_run.py joins its scripts, each
# continue becoming a return to the front, and the joined script runs on a fresh store.
#   cmake -DPLAYER=escape-play -DPYTHON=python3 -DSOURCE=. -DDIR=tests/play/NAME -DWORK=build/.../NAME.one -P RunOneRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/store")
execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/one_run.py" "${DIR}" "${WORK}/one_run.play"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "joining the scripts of ${DIR} failed")
endif()
execute_process(COMMAND "${PLAYER}" --store "${WORK}/store" "${WORK}/one_run.play" RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${WORK}/store")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the joined run of ${DIR} failed")
endif()
