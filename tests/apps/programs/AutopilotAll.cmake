# Plays every shipped level with the autopilot on a fresh save and fails unless the program exits
# cleanly and every level line it prints says "complete", one line per level of the catalogue (a
# retried level would print a failed line first). Called as cmake -DSIM=<program> -DDATA=<folder>
# [-DEXTRA=<option>] [-DCOUNT=<levels>] -P AutopilotAll.cmake from the source root (COUNT: only the
# first levels of the catalogue).
set(count_option)
if(COUNT)
  set(count_option --count ${COUNT})
endif()
file(REMOVE_RECURSE ${DATA})
execute_process(
  COMMAND ${SIM} --autopilot --all --quiet --data ${DATA} ${EXTRA} ${count_option}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE_RECURSE ${DATA})
message(STATUS "lumora-sim printed:\n${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumora-sim exited with ${rc}:\n${err}")
endif()

file(READ content/levels/LevelsDatabase.json catalogue)
string(JSON levels LENGTH "${catalogue}" levels)
if(COUNT AND COUNT LESS levels)
  set(levels ${COUNT})
endif()

string(REGEX MATCHALL "{\"level\":[0-9]+,\"outcome\":\"[a-z]+\"" lines "${out}")
list(LENGTH lines played)
string(REGEX MATCHALL "\"outcome\":\"complete\"" completed "${out}")
list(LENGTH completed complete)
if(NOT played EQUAL levels OR NOT complete EQUAL levels)
  message(FATAL_ERROR "${complete} of ${played} level runs complete; the catalogue has ${levels} levels")
endif()

# Every line counts the obstacles the squad's shots broke and the drops it collected, and over
# the whole run shots do break obstacles.
string(REGEX MATCHALL "\"obstacles_broken\":[0-9]+,\"drops_collected\":[0-9]+}" counted "${out}")
list(LENGTH counted countedLines)
if(NOT countedLines EQUAL played)
  message(FATAL_ERROR "${countedLines} of ${played} level lines carry obstacles_broken and drops_collected")
endif()
set(broken 0)
foreach(entry IN LISTS counted)
  string(REGEX REPLACE ".*\"obstacles_broken\":([0-9]+),.*" "\\1" n "${entry}")
  math(EXPR broken "${broken} + ${n}")
endforeach()
if(broken EQUAL 0)
  message(FATAL_ERROR "no obstacle was broken by a shot in the whole run")
endif()
