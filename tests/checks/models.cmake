# The committed models (assets/Models, written by tools/models) follow the file conventions
# the game loads them by; the checker itself is tried on small broken files first.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME Models.CheckerFindsEachFault
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/checks/models.py --self-test)
  add_test(NAME Models.EveryModelFollowsTheConventions
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/checks/models.py ${CMAKE_SOURCE_DIR}/assets)
else()
  message(WARNING "python3 not found: the model checks are left out")
endif()
