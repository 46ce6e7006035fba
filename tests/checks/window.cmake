# The windowed game, drawn off-screen: the main menu's screenshot is the same on every run.
add_test(NAME Window.ScreenshotOfTheMenuIsRepeatable COMMAND ${CMAKE_COMMAND}
  -DSNIPER=$<TARGET_FILE:sniper> "-DARGS=--frames;120" -DWORK=${CMAKE_BINARY_DIR}/window-check
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RepeatScreenshot.cmake)
set_tests_properties(Window.ScreenshotOfTheMenuIsRepeatable PROPERTIES SKIP_REGULAR_EXPRESSION "no OpenGL context here")
