# One program per fuzz target (fuzz/Fuzz<Name>.cpp), its seeds in fuzz/corpus/<Name>/.
# With SNIPER_FUZZ (clang) they are libFuzzer programs, run by `make fuzz`; otherwise the
# small driver beside them makes them ordinary programs, and ctest runs each for a moment.
file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/Fuzz*.cpp)
set(SNIPER_FUZZ_SECONDS 3 CACHE STRING "How long ctest runs each fuzz target")
foreach(source ${FUZZ_TARGETS})
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "^Fuzz" "" target ${stem})
  if(SNIPER_FUZZ)
    add_executable(fuzz_${target} ${source})
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(fuzz_${target} ${source} ${CMAKE_SOURCE_DIR}/fuzz/Driver.cpp)
    add_test(NAME Fuzz.${target}
             COMMAND fuzz_${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target} ${SNIPER_FUZZ_SECONDS})
    set_tests_properties(Fuzz.${target} PROPERTIES TIMEOUT 120)
  endif()
  target_link_libraries(fuzz_${target} PRIVATE ${SNIPER_ALL})
  set_target_properties(fuzz_${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
endforeach()
# fuzz_Model (fuzz/FuzzModel.cpp): glTF models, seeded with the model tests' fixtures.
