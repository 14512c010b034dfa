# The browser build, configured with emcmake and the libraries web/deps.sh built (CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH name its prefix). Included from the top CMakeLists.txt when EMSCRIPTEN is set.

# The page packs assets/ and config/ at the root of its file system.
set(FH_FILES_ROOT "")

# Debian's Emscripten keeps coroutines under std::experimental: our <coroutine> maps them into std.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
# Exceptions as WebAssembly exceptions (scene and json readers catch parse errors); one thread, no WAL.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The frame loop leaves RunGame by a JavaScript throw and keeps its stack (the engine lives there). Code on
# that path is built without exception handling, so no clean-up code runs the engine's destructors on the way.
# (main.cpp here, runner.cpp and browser_loop.cpp in platform/app/CMakeLists.txt.)
set_source_files_properties(${CMAKE_SOURCE_DIR}/main.cpp PROPERTIES COMPILE_OPTIONS -fno-exceptions)

# nlohmann-json is header-only: the host's headers, copied so that the rest of /usr/include stays out.
set(FH_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp not found: apt-get install nlohmann-json3-dev")
endif()
file(COPY /usr/include/nlohmann DESTINATION ${FH_WEB_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${FH_WEB_HOST_INCLUDE})

# The game's executable as a page: fernhop.js + fernhop.wasm + fernhop.data (the packed assets) in the build
# folder; web/build_page.sh copies them beside index.html.
function(fh_web_page target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/platform/app/web_state.cpp)
  target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
  set(runtime_assets anim fonts levels scenes sounds sprites templates particles.json)
  set(pack "")
  foreach(a ${runtime_assets})
    if(EXISTS ${CMAKE_SOURCE_DIR}/assets/${a})
      list(APPEND pack "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/${a}@/assets/${a}")
    endif()
  endforeach()
  list(APPEND pack "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config/fernhop.json@/config/fernhop.json")
  target_link_options(${target} PRIVATE ${pack}
    "SHELL:--exclude-file *.py" "SHELL:--exclude-file *.md"
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lGL -sMAX_WEBGL_VERSION=2
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','cwrap','UTF8ToString','callMain']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    # JavaScript helpers SDL's browser code calls (Emscripten's own SDL port asks for the same)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_js_helpers.json
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets/scenes)
endfunction()

# SDL2_image reads PNG through its bundled stb_image here, but its installed package file asks for libpng
# whenever PNG is on: an empty stand-in answers that question.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()

# Static builds of the SDL libraries name their targets "...-static": give them the names the engine uses.
find_package(SDL2 CONFIG REQUIRED)
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${lib} CONFIG REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
