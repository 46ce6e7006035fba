# cmake -DFOLDERS=<game folders, comma-separated> -DSOURCE_DIR=<src> -DSTAMP=<file>
#       [-DALLOWED=<file>] -P ComponentLookups.cmake
#
# Across the game's folders a component is found through an interface of game/, never by
# its class. A component is a class registered for scenes (`ComponentType<Name>(...)`);
# a header defining one is a component header. This fails when a file of one of FOLDERS
# includes a component header of another folder, one line per include, unless the file
# derives a class of its own from that component (an ally is a sniper body; a screen is
# a menu).
#
# ALLOWED lists includes still waiting for their interface, one "<file> <header>" a
# line; an entry that no longer matches an include is reported too, so the list only
# shrinks. Folders not in FOLDERS (the drivers in tools/, game/ itself) are not checked.
string(REPLACE "," ";" FOLDERS "${FOLDERS}")

set(components "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE registering "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source ${registering})
    file(STRINGS "${source}" lines REGEX "ComponentType<[A-Za-z0-9_]+>")
    foreach(line ${lines})
      string(REGEX MATCHALL "ComponentType<[A-Za-z0-9_]+>" found "${line}")
      foreach(match ${found})
        string(REGEX REPLACE "ComponentType<([A-Za-z0-9_]+)>" "\\1" name "${match}")
        list(APPEND components "${name}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

# The registered components that `header` defines (not those it only declares).
function(component_classes header out)
  file(STRINGS "${header}" definitions REGEX "^(class|struct)[ \t]+[A-Za-z0-9_]+([^;]*|.*{.*)$")
  set(found "")
  foreach(line ${definitions})
    string(REGEX REPLACE "^(class|struct)[ \t]+([A-Za-z0-9_]+).*" "\\2" class "${line}")
    list(FIND components "${class}" is_component)
    if(is_component GREATER_EQUAL 0)
      list(APPEND found "${class}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(allowed "")
if(ALLOWED AND EXISTS "${ALLOWED}")
  file(STRINGS "${ALLOWED}" allowed REGEX "^[^#]")
endif()
set(used_allowances "")

set(problems "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/[A-Za-z0-9_]+\\.h\"")
    foreach(line ${includes})
      string(REGEX REPLACE ".*\"([a-z]+)/([A-Za-z0-9_]+)\\.h\".*" "\\1;\\2" target "${line}")
      list(GET target 0 target_folder)
      list(GET target 1 name)
      if(target_folder STREQUAL folder)
        continue()
      endif()
      list(FIND FOLDERS "${target_folder}" is_game_folder)
      if(is_game_folder LESS 0 OR NOT EXISTS "${SOURCE_DIR}/${target_folder}/${name}.h")
        continue()
      endif()
      component_classes("${SOURCE_DIR}/${target_folder}/${name}.h" classes)
      if(NOT classes)
        continue()
      endif()
      # A class of this file derived from one of them is a kind of that component.
      set(is_base FALSE)
      foreach(class ${classes})
        file(STRINGS "${SOURCE_DIR}/${source}" derived REGEX "public[ \t]+${class}([^A-Za-z0-9_]|$)")
        if(derived)
          set(is_base TRUE)
        endif()
      endforeach()
      if(is_base)
        continue()
      endif()
      list(JOIN classes ", " name)
      set(entry "src/${source} ${target_folder}/${name}.h")
      list(FIND allowed "${entry}" is_allowed)
      if(is_allowed GREATER_EQUAL 0)
        list(APPEND used_allowances "${entry}")
        continue()
      endif()
      string(STRIP "${line}" line)
      string(APPEND problems "\n  src/${source}: ${line} is a component of ${target_folder}/ (${name}): find it through an interface of game/")
    endforeach()
  endforeach()
endforeach()

foreach(entry ${allowed})
  list(FIND used_allowances "${entry}" is_used)
  if(is_used LESS 0)
    string(APPEND problems "\n  ${ALLOWED}: '${entry}' no longer matches an include: take it off the list")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "a component is named across the game's folders:${problems}")
endif()
file(WRITE "${STAMP}" "")
