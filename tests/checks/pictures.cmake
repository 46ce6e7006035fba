# The interface's pictures hold no more pixels than they are ever drawn at
# (tools/pictures/fit.py shrinks them; a drawing tool run again would undo it), and the
# shrinking itself is tried on small cases.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME Pictures.ShrinkingKeepsAspectAndColours
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/pictures/fit.py --self-test)
  add_test(NAME Pictures.InterfacePicturesFitWhereTheyAreDrawn
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/pictures/fit.py --check ${CMAKE_SOURCE_DIR}/assets)
else()
  message(WARNING "python3 not found: the picture size checks are left out")
endif()
