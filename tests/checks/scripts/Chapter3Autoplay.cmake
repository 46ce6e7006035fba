# The autoplayer plays LEVELS levels from fresh records started at stored level LEVEL,
# exits 0, and the store then holds CurrentLevelKey NEXT (an arithmetic expression).
#   -DSNIPER=path -DLEVEL=n -DLEVELS=k -DNEXT=expr -DDATA=folder
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
  ${SNIPER} --headless --autoplay --levels ${LEVELS} --level ${LEVEL} --data-dir ${DATA}
  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 900)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "autoplay from level ${LEVEL} exited ${code}: ${err}")
endif()
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(FATAL_ERROR "sqlite3 is needed to read the store (scripts/install-deps.sh installs it)")
endif()
execute_process(COMMAND ${SQLITE3} ${DATA}/prefs.db "SELECT value FROM prefs WHERE key = 'CurrentLevelKey'"
  OUTPUT_VARIABLE stored OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE read)
math(EXPR expected "${NEXT}")
if(NOT read EQUAL 0 OR NOT stored STREQUAL "${expected}")
  message(FATAL_ERROR "after the autoplay from level ${LEVEL} the store holds CurrentLevelKey '${stored}', not ${expected}")
endif()
