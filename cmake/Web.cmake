# The browser build: the game compiled by emscripten into build-web/bin/neon.html (+ .js, .wasm and
# .data, the packed content and font), on the web platform with the shared gles3 renderer and openal
# audio. Configured by `emcmake cmake -S . -B build-web` (./play --web and ./test --web do it).
# Everything comes with emscripten itself (WebGL2, OpenAL, html5.h; no ports are fetched); the
# header-only libraries come from the host's /usr/include.

# The host's header-only libraries, seen through a folder of their own: the whole of /usr/include
# would put the host's C library in front of emscripten's.
set(NEON_WEB_HOST_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${NEON_WEB_HOST_INCLUDE})
foreach(lib nlohmann glm)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "The web build needs the host's /usr/include/${lib} (nlohmann-json3-dev, libglm-dev)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${NEON_WEB_HOST_INCLUDE}/${lib} SYMBOLIC)
endforeach()
if(NOT EXISTS /usr/include/stb/stb_truetype.h)
  message(FATAL_ERROR "The web build needs the host's stb headers (libstb-dev)")
endif()
set(NEON_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${NEON_WEB_FONT})
  message(FATAL_ERROR "The web build needs ${NEON_WEB_FONT} (fonts-dejavu-core)")
endif()

# JavaScript exceptions: the scene loader reports bad content by throwing. Routines hand control
# from one coroutine to the next by tail calls, which WebAssembly has as a feature of its own
# (Chrome 112, Firefox 121, Safari 18.2 and later). Clang 14 warns that the experimental coroutines
# our shim header picks for libc++ 13 will go away; they are what it has.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

# The engine without the SQLite store (the browser keeps the save in its own storage), the game,
# the game's start-up, and the backends of the browser target.
neon_sources(WEB_ENGINE_SOURCES engine)
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX "/Sqlite_Key_Value_Store\\.cpp$")
set(GAME_DIRS core tube crafting items ui auction monetization)
neon_sources(WEB_GAME_SOURCES ${GAME_DIRS})
neon_sources(WEB_BACKEND_SOURCES backends/gles3 backends/openal backends/web)

# The game's start-up, and the level bot that the browser tests play a level with through the page's
# touch events.
set(NEON_WEB_APP_SOURCES)
foreach(name Game_App Sim_Options Touch_Bot Level_Bot Shop_Bot Hand_Bender Bot_Finger Bot_Scene_Queries)
  list(APPEND NEON_WEB_APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/app/${name}.cpp)
endforeach()

add_executable(neon-web
  ${WEB_ENGINE_SOURCES} ${WEB_GAME_SOURCES} ${WEB_BACKEND_SOURCES}
  ${NEON_WEB_APP_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/src/app/neon_web_main.cpp)
target_include_directories(neon-web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_include_directories(neon-web SYSTEM PRIVATE ${NEON_WEB_HOST_INCLUDE} /usr/include/stb)
target_compile_definitions(neon-web PRIVATE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
                           NEON_FONT_FILE="/fonts/DejaVuSans.ttf")
set_target_properties(neon-web PROPERTIES OUTPUT_NAME neon SUFFIX ".html")

set(NEON_WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/src/backends/web/shell.html)
file(GLOB_RECURSE NEON_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/*)
target_link_options(neon-web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lopenal -lhtml5
  "SHELL:--shell-file ${NEON_WEB_SHELL}"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${NEON_WEB_FONT}@/fonts/DejaVuSans.ttf")
# Relink when the page or any content file changes (both are packed at link time).
set_property(TARGET neon-web PROPERTY LINK_DEPENDS ${NEON_WEB_SHELL} ${NEON_WEB_CONTENT})
add_custom_command(TARGET neon-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/src/backends/web/icon.svg
          ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/icon.svg)
