# Runs lumora-sim twice with the same scripted input, each run on a fresh data folder at the same
# path, and fails unless both print exactly the same text, without an error, ending with the
# positions line, with the squad moved sideways. Called as cmake -DSIM=<program>
# -DDATA=<folder> -DINPUT=<script> -DFRAMES=<count> -P RunTwice.cmake from the source root.
foreach(run 1 2)
  file(REMOVE_RECURSE ${DATA})
  execute_process(
    COMMAND ${SIM} --play --input ${INPUT} --frames ${FRAMES} --data ${DATA}
    OUTPUT_VARIABLE out${run} ERROR_VARIABLE err${run} RESULT_VARIABLE rc${run})
  if(NOT rc${run} EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc${run}}:\n${out${run}}\n${err${run}}")
  endif()
endforeach()
file(REMOVE_RECURSE ${DATA})
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "the two runs differ\n--- first run:\n${out1}\n--- second run:\n${out2}")
endif()
if(out1 MATCHES "\\[error\\]")
  message(FATAL_ERROR "the run logged an error:\n${out1}")
endif()
if(NOT out1 MATCHES "{\"frames\":${FRAMES},\"movement\":\\[[-0-9.e,]+\\],\"squad\":\\[[-0-9.e,]+\\]}")
  message(FATAL_ERROR "no positions line at the end:\n${out1}")
endif()
# The script steers: a side position of exactly 0 means its drags never reached the squad.
if(out1 MATCHES "\"movement\":\\[0,")
  message(FATAL_ERROR "the scripted drags did not move the squad sideways:\n${out1}")
endif()
message(STATUS "both runs printed:\n${out1}")
