# The build's check that components are found across the game's folders only through
# interfaces: on small scratch trees it passes what it should and fails, one line per
# include, on what it should not.
add_test(NAME Layers.ComponentLookupsAreCaughtByTheBuild COMMAND ${CMAKE_COMMAND}
  -DCHECK=${CMAKE_SOURCE_DIR}/cmake/ComponentLookups.cmake -DWORK=${CMAKE_BINARY_DIR}/component-lookups-cases
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/ComponentLookupsCases.cmake)
