# Every level scene of the build list passes the level checker, and the checker names a
# scene it cannot find in one line: every build-list scene must exist,
# a missing one fails the check.
add_test(NAME Levels.EveryLevelScenePassesTheChecker COMMAND levelcheck)
set_tests_properties(Levels.EveryLevelScenePassesTheChecker PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
add_test(NAME Levels.CheckerNamesAMissingSceneInOneLine COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:levelcheck>;NoSuchLevel" -DEXPECT=nonzero
  "-DSTDERR_MATCH=NoSuchLevel\\.json: scene not found" -DONE_LINE=1
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
