# The snow chapter played by the autoplayer from fresh records: each level won when the
# game starts at it (the store then holds the next level), and the chapter in a row.
set(CHAPTER3_DATA ${CMAKE_BINARY_DIR}/chapter3-check-data)
set(CHAPTER3_LEVELS 11 12 13 14 15)

foreach(level ${CHAPTER3_LEVELS})
  add_test(NAME Chapter3.Level${level}IsWonByTheAutoplayer COMMAND ${CMAKE_COMMAND}
    -DSNIPER=$<TARGET_FILE:sniper> -DLEVEL=${level} -DLEVELS=1 -DNEXT=${level}+1 -DDATA=${CHAPTER3_DATA}/level${level}
    -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/Chapter3Autoplay.cmake)
endforeach()

list(GET CHAPTER3_LEVELS 0 CHAPTER3_FIRST)
list(LENGTH CHAPTER3_LEVELS CHAPTER3_COUNT)
add_test(NAME Chapter3.TheChapterIsWonInARow COMMAND ${CMAKE_COMMAND}
  -DSNIPER=$<TARGET_FILE:sniper> -DLEVEL=${CHAPTER3_FIRST} -DLEVELS=${CHAPTER3_COUNT}
  -DNEXT=${CHAPTER3_FIRST}+${CHAPTER3_COUNT} -DDATA=${CHAPTER3_DATA}/chapter
  -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/Chapter3Autoplay.cmake)
