# The desert: the autoplayer wins each of levels 16 to 20 (20 is the night watch) from a
# fresh data folder started at that level, and the five in a row; the store then holds
# the next level. Then the whole loop: from fresh records, levels 1 to 21 in a row (it
# needs every chapter's scenes). The sanitizer build plays the dry river alone: hostage,
# drone and an alerted group in one level.
find_program(SQLITE_SHELL sqlite3)
set(CHAPTER4_DATA ${CMAKE_BINARY_DIR}/chapter4-check-data)

function(chapter4_autoplay name levels)
  set(start)
  if(ARGN)
    set(start -DLEVEL=${ARGN})
  endif()
  add_test(NAME Chapter4.${name} COMMAND ${CMAKE_COMMAND} -DSNIPER=$<TARGET_FILE:sniper>
    -DDATA=${CHAPTER4_DATA}/${name} -DLEVELS=${levels} ${start} -DSQLITE=${SQLITE_SHELL}
    -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/AutoplayWinsLevel.cmake)
endfunction()

if(SNIPER_SANITIZE)
  chapter4_autoplay(DryRiverIsWon 1 19)
else()
  chapter4_autoplay(OilDepotIsWon 1 16)
  chapter4_autoplay(OasisVillageIsWon 1 17)
  chapter4_autoplay(RedCanyonIsWon 1 18)
  chapter4_autoplay(DryRiverIsWon 1 19)
  chapter4_autoplay(NightWatchIsWon 1 20)
  chapter4_autoplay(LevelsSixteenToTwentyInARow 5 16)
  chapter4_autoplay(WholeLoopOfTwentyOneLevelsInARow 21)
  set_tests_properties(Chapter4.WholeLoopOfTwentyOneLevelsInARow PROPERTIES LABELS loop)
endif()
