# Takes the screenshots twice, in two runs, and compares them pixel for pixel.
foreach(run a b)
  execute_process(COMMAND ${SOURCE}/tools/take_screens.sh ${PLAYER} ${SOURCE}/tests/screens
                  ${OUT}/${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "taking the screenshots failed")
  endif()
endforeach()
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/pngdiff.py ${OUT}/a ${OUT}/b
                --same level1/l1_main.png level1/l1_main_again.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the same state gave different pixels")
endif()
