# Plays a play sequence in fewer escape-play processes: tools/one_run.py joins its scripts, each
# continue within a process becoming a return to the front. With PARTS the sequence is cut into
# the parts its `runs` file names, each part a new process on the one store; otherwise all of it
# is one process. The store starts with the files of the folder's store/, as the sequence does.
#   cmake -DPLAYER=escape-play -DPYTHON=python3 -DSOURCE=. -DDIR=tests/play/NAME
#     -DWORK=build/.../NAME.one [-DPARTS=ON] -P RunOneRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/store")
if(IS_DIRECTORY "${DIR}/store")
  file(GLOB seeds "${DIR}/store/*")
  file(COPY ${seeds} DESTINATION "${WORK}/store")
endif()
if(PARTS)
  set(join --parts "${DIR}" "${WORK}")
else()
  set(join "${DIR}" "${WORK}/one_run.play")
endif()
execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/one_run.py" ${join} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "joining the scripts of ${DIR} failed")
endif()
file(GLOB scripts "${WORK}/*.play")
list(SORT scripts)
set(failed "")
foreach(script ${scripts})
  get_filename_component(name "${script}" NAME)
  message(STATUS "== ${name}")
  execute_process(COMMAND "${PLAYER}" --store "${WORK}/store" --shots "${WORK}/shots" "${script}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(APPEND failed "${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}/store")
if(failed)
  message(FATAL_ERROR "the joined run of ${DIR} failed: ${failed}")
endif()
