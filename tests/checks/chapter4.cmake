# The desert chapter, levels 16 to 20, won by the autoplayer through the pointer: each
# level on its own from a fresh data folder, then the five in a row. The whole loop of
# twenty-one levels in a row has its own label, "loop": it needs every chapter's scenes.
find_program(SQLITE_SHELL sqlite3)
set(CHAPTER4_DATA ${CMAKE_BINARY_DIR}/chapter4-check-data)

function(chapter4_autoplay name level levels)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DSNIPER=$<TARGET_FILE:sniper> -DDATA=${CHAPTER4_DATA}/${name}
    -DLEVEL=${level} -DLEVELS=${levels} -DSQLITE=${SQLITE_SHELL}
    -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/AutoplayWinsLevel.cmake)
endfunction()

foreach(level 16)
  chapter4_autoplay(Chapter4.AutoplayWinsLevel${level} ${level} 1)
endforeach()
