# The browser build (emcmake cmake -DSNIPER_WEB_DEPS=<cache>/prefix): the libraries the
# desktop build finds on the system come from the web dependency cache (built by
# scripts/build-web-deps.sh), under the same target names, so the module graph above
# stays one for both platforms. Header-only libraries are the system's own, reached
# through a folder of links so the rest of /usr/include stays out of a browser build.
if(NOT SNIPER_WEB_DEPS OR NOT EXISTS "${SNIPER_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "SNIPER_WEB_DEPS must name the prefix scripts/build-web-deps.sh filled (no libSDL2.a under '${SNIPER_WEB_DEPS}')")
endif()

set(SNIPER_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${SNIPER_WEB_HEADERS}")
foreach(dir nlohmann glm tiny_gltf.h)
  if(NOT EXISTS "${SNIPER_WEB_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${SNIPER_WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()

function(sniper_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${L_LIBS}"
                                           INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

set(lib "${SNIPER_WEB_DEPS}/lib")
# SDL's audio calls these JavaScript helpers, which emscripten leaves out unless asked;
# emcc reads the list from a file named with @, which keeps the $ names away from the shell.
file(WRITE "${CMAKE_BINARY_DIR}/sdl-functions.json" "[\"$autoResumeAudioContext\",\"$dynCall\"]")
sniper_web_library(PkgConfig::SDL2 INCLUDES "${SNIPER_WEB_DEPS}/include/SDL2" LIBS "${lib}/libSDL2.a"
  OPTIONS "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-functions.json")
sniper_web_library(PkgConfig::BULLET INCLUDES "${SNIPER_WEB_DEPS}/include/bullet"
  LIBS "${lib}/libBulletSoftBody.a;${lib}/libBulletDynamics.a;${lib}/libBulletCollision.a;${lib}/libLinearMath.a")
sniper_web_library(SQLite::SQLite3 INCLUDES "${SNIPER_WEB_DEPS}/include" LIBS "${lib}/libsqlite3.a")
sniper_web_library(OpenGL::GL OPTIONS "SHELL:-sMIN_WEBGL_VERSION=2;SHELL:-sMAX_WEBGL_VERSION=2")
sniper_web_library(Threads::Threads)
sniper_web_library(nlohmann_json::nlohmann_json INCLUDES "${SNIPER_WEB_HEADERS}")
sniper_web_library(glm::glm INCLUDES "${SNIPER_WEB_HEADERS}")

# The JSON code catches exceptions; emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page: the game as sniper.js and sniper.wasm, its data packed into sniper.data (the
# assets and the two fonts the screens use), the page and its glue, all in dist/.
set(SNIPER_WEB_DIST "${CMAKE_BINARY_DIR}/dist" CACHE PATH "Where the browser build's page goes")
function(sniper_web_page target)
  set(dist "${SNIPER_WEB_DIST}")
  set(fonts /usr/share/fonts/truetype/dejavu)
  # A browser tab cannot show reminders: the browser's notifications stand in for the store's.
  set_source_files_properties(src/platform/notifications/LocalNotifications.cpp PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE web/src/PageState.cpp)
  file(WRITE "${CMAKE_BINARY_DIR}/page-functions.json" "[\"_main\",\"_longshot_page_state\",\"_longshot_touch\"]")
  file(WRITE "${CMAKE_BINARY_DIR}/page-runtime.json" "[\"FS\",\"UTF8ToString\",\"ccall\"]")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "SHELL:-sEXPORTED_FUNCTIONS=@${CMAKE_BINARY_DIR}/page-functions.json"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=@${CMAKE_BINARY_DIR}/page-runtime.json"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page/store.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *EngineDemo.json"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/assets/Fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/assets/Fonts/DejaVuSans-Bold.ttf")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${dist}" SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/store.js")
  file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/*.html" "${CMAKE_SOURCE_DIR}/web/page/*.css"
                                         "${CMAKE_SOURCE_DIR}/web/page/boot.js")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} "${dist}/")
endfunction()

# The game's tests compiled for node (-DSNIPER_WEB_TESTS=ON): the same test programs,
# GoogleTest built from Debian's source copy, the source tree mounted from node's file
# system, each program run by node. What needs a child process or a GL context skips.
option(SNIPER_WEB_TESTS "Build the tests for node instead of the page" OFF)
if(SNIPER_WEB_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)  # makes GTest::gtest etc.
  # Under node the notification schedule is the desktop's, kept in the store, and tested as such.
  set_source_files_properties(src/platform/notifications/BrowserNotifications.cpp PROPERTIES HEADER_FILE_ONLY ON)
  file(READ "${CMAKE_SOURCE_DIR}/web/node/mounts.js" mounts)
  string(REPLACE "SNIPER_SOURCE_DIR" "'${CMAKE_SOURCE_DIR}'" mounts "${mounts}")
  file(WRITE "${CMAKE_BINARY_DIR}/node-mounts.js" "${mounts}")
  function(sniper_web_test_options)
    get_property(targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      if(t MATCHES "^test_")
        target_link_options(${t} PRIVATE -sENVIRONMENT=node -lnodefs.js -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1
                            -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=268435456 "SHELL:--pre-js ${CMAKE_BINARY_DIR}/node-mounts.js")
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL sniper_web_test_options)
endif()
