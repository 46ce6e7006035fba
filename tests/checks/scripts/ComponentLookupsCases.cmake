# cmake -DCHECK=<cmake/ComponentLookups.cmake> -DWORK=<scratch folder> -P ComponentLookupsCases.cmake
#
# Runs the component-lookup check on a small game of three folders, once per case, each
# case adding a file or two (and possibly a list of allowed includes) to it.
set(failures "")

# The small game: the player's hero is a component, its state a value; combat's body
# markers are components defined two to a header; game/ holds the hero's interface.
# A list cannot hold a semicolon, so the texts write it as '|'.
set(base_files
  "game/IHero.h" "class IHero { public: virtual void Run() = 0| }|"
  "player/Hero.h" "#include \"game/IHero.h\"\nclass Hero : public platform::Component, public IHero {\n}|"
  "player/Hero.cpp" "const auto kHero = platform::ComponentType<Hero>(\"Hero\")|"
  "player/HeroState.h" "enum class HeroState { IDLE, RUNNING }|"
  "combat/Marks.h" "class HeadMark : public platform::Component {}|\nclass ChestMark : public platform::Component {}|"
  "combat/Marks.cpp" "const auto kHead = platform::ComponentType<HeadMark>(\"HeadMark\")|\nconst auto kChest = platform::ComponentType<ChestMark>(\"ChestMark\")|")

# run_case(<name> <pass|fail> <stderr regex or ""> FILES <path> <text>... [ALLOWED <lines>])
function(run_case name expect match)
  cmake_parse_arguments(C "" "" "FILES;ALLOWED" ${ARGN})
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  set(files ${base_files} ${C_FILES})
  list(LENGTH files count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET files ${i} path)
    list(GET files ${j} text)
    string(REPLACE "|" ";" text "${text}")
    file(WRITE "${root}/src/${path}" "${text}\n")
  endforeach()
  string(REPLACE ";" "\n" allowed "${C_ALLOWED}")
  file(WRITE "${root}/allowed" "# still waiting\n${allowed}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDERS=combat,player,mission -DSOURCE_DIR=${root}/src
                          -DALLOWED=${root}/allowed -DSTAMP=${root}/stamp -P ${CHECK}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(expect STREQUAL "pass" AND NOT rc EQUAL 0)
    string(APPEND failures "\n${name}: expected to pass, failed with: ${err}")
  elseif(expect STREQUAL "fail")
    # One line per offending include, naming the file and the include.
    string(REGEX MATCHALL "[^\n]+(through an interface of game/|take it off the list)" lines "${err}")
    list(LENGTH lines line_count)
    if(rc EQUAL 0)
      string(APPEND failures "\n${name}: expected to fail, passed")
    elseif(NOT err MATCHES "${match}")
      string(APPEND failures "\n${name}: the message does not match '${match}': ${err}")
    elseif(NOT line_count EQUAL 1)
      string(APPEND failures "\n${name}: expected one line, got ${line_count}: ${err}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

run_case(interface-and-value pass ""
  FILES "mission/Spot.cpp" "#include \"game/IHero.h\"\n#include \"player/HeroState.h\"")
run_case(component-of-another-folder fail "src/mission/Spot\\.cpp: #include \"player/Hero\\.h\" is a component of player/ \\(Hero\\)"
  FILES "mission/Spot.cpp" "#include \"game/IHero.h\"\n#include \"player/Hero.h\"")
run_case(markers-two-to-a-header fail "src/mission/Aim\\.cpp: #include \"combat/Marks\\.h\" is a component of combat/ \\(HeadMark, ChestMark\\)"
  FILES "mission/Aim.cpp" "#include \"combat/Marks.h\"")
run_case(a-kind-of-the-component pass ""
  FILES "mission/Sidekick.h" "#include \"player/Hero.h\"\nclass Sidekick : public Hero {\n};")
run_case(within-its-folder pass ""
  FILES "player/Gun.cpp" "#include \"player/Hero.h\"")
run_case(drivers-are-not-checked pass ""
  FILES "tools/Bot.cpp" "#include \"player/Hero.h\"\n#include \"combat/Marks.h\"")
run_case(allowed-include pass ""
  FILES "mission/Spot.cpp" "#include \"player/Hero.h\""
  ALLOWED "src/mission/Spot.cpp player/Hero.h")
run_case(stale-allowance fail "'src/mission/Gone\\.cpp player/Hero\\.h' no longer matches an include"
  FILES "mission/Spot.cpp" "#include \"game/IHero.h\""
  ALLOWED "src/mission/Gone.cpp player/Hero.h")

file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "the component-lookup check:${failures}")
endif()
