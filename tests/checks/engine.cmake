# The executable runs the engine demo headless, and refuses bad scene files with one line.
# Each run has a data folder of its own: only one game may use a folder at a time, and a
# test never touches the player's own.
set(ENGINE_CHECK_DATA ${CMAKE_BINARY_DIR}/engine-check-data)
function(sniper_check name expect)
  cmake_parse_arguments(C "" "MATCH" "ARGS" ${ARGN})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
    "-DCOMMAND=$<TARGET_FILE:sniper>;--data-dir;${ENGINE_CHECK_DATA}/${name};${C_ARGS}" -DEXPECT=${expect} "-DSTDERR_MATCH=${C_MATCH}" -DONE_LINE=1
    -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
endfunction()

add_test(NAME Sniper.EngineDemoRunsHeadless COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:sniper>;--headless;--scene;EngineDemo;--frames;600;--data-dir;${ENGINE_CHECK_DATA}/demo" -DEXPECT=zero
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
set(CHECK_ASSETS ${CMAKE_SOURCE_DIR}/tests/data/core)
sniper_check(Sniper.SyntaxErrorNamesTheFile nonzero MATCH "BadSyntax\\.json"
  ARGS --headless --assets ${CHECK_ASSETS} --scene BadSyntax --frames 5)
sniper_check(Sniper.UnknownTypeNamesFileAndObject nonzero MATCH "UnknownType\\.json: object 'Root/Thing'.*NoSuchComponent"
  ARGS --headless --assets ${CHECK_ASSETS} --scene UnknownType --frames 5)
add_test(NAME Sniper.BadFlagIsRefused COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:sniper>;--headless;--frames;many;--data-dir;${ENGINE_CHECK_DATA}/bad-flag" -DEXPECT=nonzero "-DSTDERR_MATCH=--frames expects"
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
