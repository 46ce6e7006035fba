# The level designers' page carries the registry's component types as levelcheck prints
# them: a type or setting added, renamed or removed in code shows here until the page
# follows.
add_test(NAME Docs.LevelsPageListsTheRegisteredComponentTypes COMMAND ${CMAKE_COMMAND}
  -DLEVELCHECK=$<TARGET_FILE:levelcheck> -DDOC=${CMAKE_SOURCE_DIR}/docs/LEVELS.md
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/LevelsDoc.cmake)
