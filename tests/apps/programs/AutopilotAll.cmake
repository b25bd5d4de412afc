# Plays every shipped level with the autopilot on a fresh save and fails unless the program exits
# cleanly and every level line it prints says "complete", one line per level of the catalogue (a
# retried level would print a failed line first). Called as cmake -DSIM=<program> -DDATA=<folder>
# [-DEXTRA=<option>] -P AutopilotAll.cmake from the source root.
file(REMOVE_RECURSE ${DATA})
execute_process(
  COMMAND ${SIM} --autopilot --all --quiet --data ${DATA} ${EXTRA}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE_RECURSE ${DATA})
message(STATUS "lumora-sim printed:\n${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumora-sim exited with ${rc}:\n${err}")
endif()

file(READ content/levels/LevelsDatabase.json catalogue)
string(JSON levels LENGTH "${catalogue}" levels)

string(REGEX MATCHALL "{\"level\":[0-9]+,\"outcome\":\"[a-z]+\"" lines "${out}")
list(LENGTH lines played)
string(REGEX MATCHALL "\"outcome\":\"complete\"" completed "${out}")
list(LENGTH completed complete)
if(NOT played EQUAL levels OR NOT complete EQUAL levels)
  message(FATAL_ERROR "${complete} of ${played} level runs complete; the catalogue has ${levels} levels")
endif()
