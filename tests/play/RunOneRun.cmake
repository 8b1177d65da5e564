# Plays a play sequence in fewer escape-play processes: tools/one_run.py joins its scripts, each
# continue within a process becoming a return to the front. With PARTS the sequence is cut into
# the parts its `runs` file names, each part a new process on the one store; otherwise all of it
# is one process. The joined scripts then run as a sequence does (RunSequence.cmake), from the
# saved games of the folder's store/.
#   cmake -DPLAYER=escape-play -DPYTHON=python3 -DSOURCE=. -DDIR=tests/play/NAME
#     -DWORK=build/.../NAME.one [-DPARTS=ON] -P RunOneRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/joined")
if(PARTS)
  set(join --parts "${DIR}" "${WORK}/joined")
else()
  set(join "${DIR}" "${WORK}/joined/one_run.play")
endif()
execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/one_run.py" ${join} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "joining the scripts of ${DIR} failed")
endif()
set(SCRIPTS "${WORK}/joined")
set(STORE "${WORK}/store")
set(SHOTS "${WORK}/shots")
include("${CMAKE_CURRENT_LIST_DIR}/RunSequence.cmake")
