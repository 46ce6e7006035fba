# Autoplays from a fresh data folder and checks that every level was won: the game exits
# 0 and the store then holds the level after the last one played as CurrentLevelKey.
#   -DSNIPER=path -DDATA=folder -DLEVELS=K -DSQLITE=path of the sqlite3 shell
#   [-DLEVEL=N]: the stored level to start at; without it the fresh records start at 1
file(REMOVE_RECURSE ${DATA})
set(start)
if(DEFINED LEVEL)
  set(start --level ${LEVEL})
else()
  set(LEVEL 1)
endif()
execute_process(COMMAND ${SNIPER} --headless --autoplay --levels ${LEVELS} ${start} --data-dir ${DATA}
  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 1500)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "autoplay from level ${LEVEL} over ${LEVELS} level(s) exited ${code}: ${err}")
endif()
if(NOT SQLITE)
  message(FATAL_ERROR "no sqlite3 shell to read ${DATA}/prefs.db (scripts/install-deps.sh installs it)")
endif()
execute_process(COMMAND ${SQLITE} ${DATA}/prefs.db "SELECT value FROM prefs WHERE key = 'CurrentLevelKey'"
  RESULT_VARIABLE read OUTPUT_VARIABLE stored ERROR_VARIABLE readErr OUTPUT_STRIP_TRAILING_WHITESPACE)
math(EXPR expected "${LEVEL} + ${LEVELS}")
if(NOT read EQUAL 0 OR NOT stored STREQUAL "${expected}")
  message(FATAL_ERROR "after winning from level ${LEVEL} the store holds CurrentLevelKey '${stored}', not ${expected} ${readErr}")
endif()
