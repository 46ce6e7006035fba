# The game boots its loading scene headless and keeps going whatever level scenes exist:
# the stored level's scene, scene 1 in place of a missing one (said in one line), or the
# loading screen left up when no level scene is there at all (said in one line).
set(BOOT_DATA ${CMAKE_BINARY_DIR}/boot-check-data)
set(BOOT_ASSETS ${CMAKE_SOURCE_DIR}/tests/data/flow/loading)

function(boot_check name)
  cmake_parse_arguments(C "" "MATCH" "ARGS" ${ARGN})
  set(match "")
  if(DEFINED C_MATCH)
    set(match "-DSTDERR_MATCH=${C_MATCH}")
  endif()
  # Each check keeps its records in a folder of its own, away from the player's.
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
    "-DCOMMAND=$<TARGET_FILE:sniper>;--headless;--frames;120;--data-dir;${BOOT_DATA}/${name};${C_ARGS}"
    -DEXPECT=zero "${match}" -P ${CMAKE_SOURCE_DIR}/tests/checks/scripts/RunSniper.cmake)
endfunction()

boot_check(Boot.GameBootsHeadless)
boot_check(Boot.StoredLevelSceneLoadsSilently MATCH "^$"
  ARGS --assets ${BOOT_ASSETS}/Standin --level 2)
boot_check(Boot.MissingLevelSceneLoadsSceneOne MATCH "^[^\n]*Level5\\.json[^\n]*loading scene 1 instead\n$"
  ARGS --assets ${BOOT_ASSETS}/Standin --level 5)
boot_check(Boot.NoLevelSceneKeepsTheLoadingScreen MATCH "^[^\n]*no level can be loaded[^\n]*\n$"
  ARGS --assets ${BOOT_ASSETS}/NoLevels --level 1)
