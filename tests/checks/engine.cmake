# The executable runs the engine demo headless, and refuses bad scene files with one line.
function(sniper_check name expect)
  cmake_parse_arguments(C "" "MATCH" "ARGS" ${ARGN})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
    "-DCOMMAND=$<TARGET_FILE:sniper>;${C_ARGS}" -DEXPECT=${expect} "-DSTDERR_MATCH=${C_MATCH}" -DONE_LINE=1
    -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
endfunction()

add_test(NAME Sniper.EngineDemoRunsHeadless COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:sniper>;--headless;--scene;EngineDemo;--frames;600" -DEXPECT=zero
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
set(CHECK_ASSETS ${CMAKE_SOURCE_DIR}/tests/data/core)
sniper_check(Sniper.SyntaxErrorNamesTheFile nonzero MATCH "BadSyntax\\.json"
  ARGS --headless --assets ${CHECK_ASSETS} --scene BadSyntax --frames 5)
sniper_check(Sniper.UnknownTypeNamesFileAndObject nonzero MATCH "UnknownType\\.json: object 'Root/Thing'.*NoSuchComponent"
  ARGS --headless --assets ${CHECK_ASSETS} --scene UnknownType --frames 5)
add_test(NAME Sniper.BadFlagIsRefused COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:sniper>;--headless;--frames;many" -DEXPECT=nonzero "-DSTDERR_MATCH=--frames expects"
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
