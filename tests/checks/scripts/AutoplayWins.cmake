# Plays levels with the autoplayer from a fresh data folder and checks that it won them
# all (exit 0) and that the store then holds the level after the last one.
#   -DSNIPER=path -DDATA=folder -DLEVEL=first -DLEVELS=count -DEXPECT_LEVEL=n
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
  ${SNIPER} --headless --autoplay --levels ${LEVELS} --level ${LEVEL} --data-dir ${DATA}
  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 900)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the autoplayer did not win from level ${LEVEL} (exit ${code}): ${err}")
endif()
# The store is an SQLite file; either reader on the machine will do.
set(query "SELECT value FROM prefs WHERE key = 'CurrentLevelKey'")
find_program(SQLITE3 sqlite3)
find_program(PYTHON3 python3)
if(SQLITE3)
  execute_process(COMMAND ${SQLITE3} ${DATA}/prefs.db "${query}" OUTPUT_VARIABLE stored RESULT_VARIABLE read)
elseif(PYTHON3)
  execute_process(COMMAND ${PYTHON3} -c
    "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])"
    ${DATA}/prefs.db "${query}" OUTPUT_VARIABLE stored RESULT_VARIABLE read)
else()
  message(FATAL_ERROR "neither sqlite3 nor python3 is here to read ${DATA}/prefs.db")
endif()
string(STRIP "${stored}" stored)
if(NOT read EQUAL 0 OR NOT stored STREQUAL "${EXPECT_LEVEL}")
  message(FATAL_ERROR "after the win the store holds CurrentLevelKey '${stored}', expected ${EXPECT_LEVEL}")
endif()
