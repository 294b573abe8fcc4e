# The browser build's outputs: the page (index.html with its .js, .wasm and packed .data) and the
# simulator for node, both linked from the same libraries as the desktop game.
set(TOLLBROOK_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set(TOLLBROOK_FONT_FILES
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf
  /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
set(TOLLBROOK_PAGE "${PROJECT_SOURCE_DIR}/src/platform/web/index.html")

# SHELL: keeps CMake from folding the repeated --preload-file flags into one.
set(TOLLBROOK_PACKED "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data")
foreach(font ${TOLLBROOK_FONT_FILES})
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: run scripts/web.sh, which installs the Debian packages")
  endif()
  get_filename_component(name "${font}" NAME)
  list(APPEND TOLLBROOK_PACKED "SHELL:--preload-file ${font}@/fonts/${name}")
endforeach()

add_executable(tollbrook_page app/main.cpp)
target_link_libraries(tollbrook_page PRIVATE tb_app)
set_target_properties(tollbrook_page PROPERTIES OUTPUT_NAME index SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${TOLLBROOK_WEB_OUTPUT}")
target_link_options(tollbrook_page PRIVATE -fwasm-exceptions -sENVIRONMENT=web -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  ${TOLLBROOK_PACKED})
# The page itself is ours, not emscripten's generated one: it sets the module up and loads index.js.
add_custom_command(TARGET tollbrook_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TOLLBROOK_PAGE}" "${TOLLBROOK_WEB_OUTPUT}/index.html")
# Every file of data/ is packed: a changed content file relinks the page.
file(GLOB_RECURSE TOLLBROOK_DATA_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/*")
set_property(TARGET tollbrook_page APPEND PROPERTY LINK_DEPENDS ${TOLLBROOK_DATA_FILES})

# The same game for node, reading data/ and the save folder from the real file system; built on
# request (scripts/web.sh --node) to compare the simulator's speed with the native one.
add_executable(tollbrook_node EXCLUDE_FROM_ALL app/main.cpp)
target_link_libraries(tollbrook_node PRIVATE tb_app)
set_target_properties(tollbrook_node PROPERTIES OUTPUT_NAME tollbrook SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node")
# The page's code links in too (WebGL included), though the simulator never runs it.
target_link_options(tollbrook_node PRIVATE -fwasm-exceptions -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
