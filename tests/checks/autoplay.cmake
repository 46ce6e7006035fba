# The autoplayer plays the game headless through the pointer: it wins two levels in a
# row, and a run cut short ends non-zero with one line saying where it stood.
set(AUTOPLAY_DATA ${CMAKE_BINARY_DIR}/autoplay-check-data)

add_test(NAME Autoplay.FreshDataForTwoLevels COMMAND ${CMAKE_COMMAND} -E rm -rf ${AUTOPLAY_DATA}/two-levels)
set_tests_properties(Autoplay.FreshDataForTwoLevels PROPERTIES FIXTURES_SETUP autoplay-two-levels)
add_test(NAME Autoplay.WinsTwoLevelsInARow COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:sniper>;--headless;--autoplay;--levels;2;--data-dir;${AUTOPLAY_DATA}/two-levels"
  -DEXPECT=zero -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
set_tests_properties(Autoplay.WinsTwoLevelsInARow PROPERTIES FIXTURES_REQUIRED autoplay-two-levels)

add_test(NAME Autoplay.CutShortSaysWhereItStood COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:sniper>;--headless;--autoplay;--frames;30;--data-dir;${AUTOPLAY_DATA}/cut-short"
  -DEXPECT=nonzero "-DSTDERR_MATCH=^sniper: autoplay: level 1, no step reached: the game stopped while waiting for [^\n]*\n$"
  -DONE_LINE=1 -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
