# The green hills: the autoplayer wins each of levels 2, 3, 4, 5 (the night overlook) and
# 21 (the repeat of level 1) from a fresh data folder started at that level, and levels
# 2 to 5 in a row; the store then holds the next level. The sanitizer build plays the
# night level and the repeat of level 1 alone, the two unlike the others.
set(CHAPTER1_DATA ${CMAKE_BINARY_DIR}/chapter1-check-data)

function(chapter1_autoplay name level levels expected)
  add_test(NAME Chapter1.${name} COMMAND ${CMAKE_COMMAND}
    -DSNIPER=$<TARGET_FILE:sniper> -DDATA=${CHAPTER1_DATA}/${name} -DLEVEL=${level} -DLEVELS=${levels}
    -DEXPECT_LEVEL=${expected} -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/AutoplayWins.cmake)
endfunction()

if(SNIPER_SANITIZE)
  chapter1_autoplay(NightOverlookIsWon 5 1 6)
  chapter1_autoplay(LongValleyIsWon 21 1 22)
else()
  chapter1_autoplay(FarmValleyIsWon 2 1 3)
  chapter1_autoplay(ForestFordIsWon 3 1 4)
  chapter1_autoplay(HillCampIsWon 4 1 5)
  chapter1_autoplay(NightOverlookIsWon 5 1 6)
  chapter1_autoplay(LongValleyIsWon 21 1 22)
  chapter1_autoplay(LevelsTwoToFiveInARow 2 4 6)
endif()
