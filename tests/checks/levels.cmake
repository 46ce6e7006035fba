# The level scenes: the checker program, its own tests and the levels played in tests,
# and a check that every level scene of the build list passes the checker.
add_executable(levelcheck ${CMAKE_SOURCE_DIR}/tools/levelcheck/main.cpp)
target_link_libraries(levelcheck PRIVATE ${SNIPER_ALL})
set_target_properties(levelcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

sniper_tests(test_game_levels levels sniper_game platform_core ${SNIPER_MODULES})
if(TARGET test_game_levels)
  target_compile_definitions(test_game_levels PRIVATE SNIPER_LEVELCHECK="$<TARGET_FILE:levelcheck>")
  add_dependencies(test_game_levels levelcheck)
endif()

add_test(NAME Levels.EveryLevelScenePassesTheChecker COMMAND levelcheck)
set_tests_properties(Levels.EveryLevelScenePassesTheChecker PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
add_test(NAME Levels.CheckerNamesAMissingSceneInOneLine COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:levelcheck>;NoSuchLevel" -DEXPECT=nonzero
  "-DSTDERR_MATCH=NoSuchLevel\\.json: scene not found" -DONE_LINE=1
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
