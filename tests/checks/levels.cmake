# Every level scene of the build list passes the level checker, and the checker names a
# scene it cannot find in one line. While levels of the build list are still being made,
# the missing ones are named without failing; drop --allow-missing once they all exist.
add_test(NAME Levels.EveryLevelScenePassesTheChecker COMMAND levelcheck --allow-missing)
set_tests_properties(Levels.EveryLevelScenePassesTheChecker PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
add_test(NAME Levels.CheckerNamesAMissingSceneInOneLine COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:levelcheck>;NoSuchLevel" -DEXPECT=nonzero
  "-DSTDERR_MATCH=NoSuchLevel\\.json: scene not found" -DONE_LINE=1
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
