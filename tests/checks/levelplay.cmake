# The autoplayer wins every level of the loop through the real input path: each one from
# a fresh data folder started at that stored level, each chapter in a row, and the whole
# loop of twenty-one from a new player's records. After each run the store holds the level
# after the last one won. The sanitizer build plays one level of each kind of content
# alone: the night overlook, the guard dog, the searchlight and the truck, the hostages,
# the dry river's mix of bridge, hostage, drone and an alerted group, the repeat of level 1.
set(LEVEL_PLAY_DATA ${CMAKE_BINARY_DIR}/level-play-data)

function(autoplay_wins name levels)
  set(start)
  if(ARGN)
    set(start -DLEVEL=${ARGN})
  endif()
  add_test(NAME LevelPlay.${name} COMMAND ${CMAKE_COMMAND} -DSNIPER=$<TARGET_FILE:sniper>
    -DDATA=${LEVEL_PLAY_DATA}/${name} -DLEVELS=${levels} ${start}
    -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/AutoplayWins.cmake)
endfunction()

# level, the place it is set in
set(LEVEL_PLACES
  2 FarmValley     3 ForestFord     4 HillCamp       5 NightOverlook  21 LongValley
  6 DogYard        7 TruckCrossing  8 DroneStreet    9 DepotStreet    10 NightTown
  11 LoggingCamp   12 ThePass       13 PrisonHuts    14 Lookout       15 FrozenRiver
  16 OilDepot      17 Oasis         18 RedCanyon     19 DryRiver      20 NightWatch)
set(SANITIZER_LEVELS 5 6 12 13 19 21)

while(LEVEL_PLACES)
  list(POP_FRONT LEVEL_PLACES level place)
  if(NOT SNIPER_SANITIZE OR level IN_LIST SANITIZER_LEVELS)
    autoplay_wins(Level${level}${place}IsWon 1 ${level})
  endif()
endwhile()

if(NOT SNIPER_SANITIZE)
  autoplay_wins(GreenHillsInARow 5 1)
  autoplay_wins(CityInARow 5 6)
  autoplay_wins(SnowInARow 5 11)
  autoplay_wins(DesertInARow 5 16)
  autoplay_wins(WholeLoopFromANewPlayer 21)
endif()
