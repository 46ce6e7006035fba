# A short soak: random fingers over several levels, headless, with memory checked flat at
# the end (`sniper --soak SECONDS` exits non-zero when it grew). Long soaks are run by hand.
add_test(NAME Soak.RandomTouchesOverLevelsKeepMemoryFlat COMMAND ${CMAKE_COMMAND}
  "-DCOMMAND=$<TARGET_FILE:sniper>;--soak;240;--data-dir;${CMAKE_BINARY_DIR}/soak-check-data"
  -DEXPECT=zero -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
set_tests_properties(Soak.RandomTouchesOverLevelsKeepMemoryFlat PROPERTIES TIMEOUT 600)
