# Plays levels with the autoplayer from a fresh data folder and checks that it won them
# all (exit 0) and that the store then holds the level after the last one won.
#   -DSNIPER=path -DDATA=folder -DLEVELS=count [-DLEVEL=first stored level]
# Without LEVEL the fresh records start where a new player does, at level 1.
file(REMOVE_RECURSE ${DATA})
set(start)
if(DEFINED LEVEL)
  set(start --level ${LEVEL})
else()
  set(LEVEL 1)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
  ${SNIPER} --headless --autoplay --levels ${LEVELS} ${start} --data-dir ${DATA}
  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 1500)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the autoplayer did not win ${LEVELS} level(s) from level ${LEVEL} (exit ${code}): ${err}")
endif()
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(FATAL_ERROR "sqlite3 is needed to read ${DATA}/prefs.db (scripts/install-deps.sh installs it)")
endif()
execute_process(COMMAND ${SQLITE3} ${DATA}/prefs.db "SELECT value FROM prefs WHERE key = 'CurrentLevelKey'"
  OUTPUT_VARIABLE stored OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE readErr RESULT_VARIABLE read)
math(EXPR expected "${LEVEL} + ${LEVELS}")
if(NOT read EQUAL 0 OR NOT stored STREQUAL "${expected}")
  message(FATAL_ERROR "after winning from level ${LEVEL} the store holds CurrentLevelKey '${stored}', not ${expected} ${readErr}")
endif()
