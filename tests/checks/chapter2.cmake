# The city: the autoplayer wins each of levels 6 to 10 (10 is the night overlook) from a
# fresh data folder started at that level, and the five in a row; the store then holds the
# next level. The sanitizer build plays level 6, the guard dog's, alone.
set(CHAPTER2_DATA ${CMAKE_BINARY_DIR}/chapter2-check-data)

function(chapter2_autoplay name level levels expected)
  add_test(NAME Chapter2.${name} COMMAND ${CMAKE_COMMAND}
    -DSNIPER=$<TARGET_FILE:sniper> -DDATA=${CHAPTER2_DATA}/${name} -DLEVEL=${level} -DLEVELS=${levels}
    -DEXPECT_LEVEL=${expected} -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/AutoplayWins.cmake)
endfunction()

chapter2_autoplay(DogYardIsWon 6 1 7)
if(NOT SNIPER_SANITIZE)
  chapter2_autoplay(TruckCrossingIsWon 7 1 8)
  chapter2_autoplay(DroneStreetIsWon 8 1 9)
  chapter2_autoplay(DepotStreetIsWon 9 1 10)
  chapter2_autoplay(NightTownIsWon 10 1 11)
  chapter2_autoplay(LevelsSixToTenInARow 6 5 11)
endif()
