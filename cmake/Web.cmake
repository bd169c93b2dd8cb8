# The web build's program: game.js + game.wasm + game.data, assembled into a site by scripts/build-web.sh.
#
# Exceptions stay off (Emscripten's default; a throw aborts the page). Untrusted text is parsed with the
# non-throwing nlohmann::json::parse(text, nullptr, false), and values are type-checked before get<>().

file(GLOB_RECURSE CARCHAIN_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(CARCHAIN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${CARCHAIN_FONT})
  message(FATAL_ERROR "${CARCHAIN_FONT} is missing: install fonts-dejavu-core (scripts/bootstrap.sh)")
endif()
# The page carries the font as a baked atlas of only the characters the game shows: the font is cut down
# (scripts/subset-font.py) and baked by the desktop build's baker, which scripts/build-web.sh builds first.
set(CARCHAIN_FONT_BAKE "" CACHE FILEPATH "The desktop build's carchain_font_bake")
if(NOT EXISTS "${CARCHAIN_FONT_BAKE}")
  message(FATAL_ERROR "CARCHAIN_FONT_BAKE ('${CARCHAIN_FONT_BAKE}') is not the font baker: build the web version "
                      "with scripts/build-web.sh")
endif()
set(CARCHAIN_FONT_SUBSET ${CMAKE_BINARY_DIR}/assets/DejaVuSans-Bold-shown.ttf)
set(CARCHAIN_FONT_ATLAS ${CMAKE_BINARY_DIR}/assets/DejaVuSans-Bold.atlas)
add_custom_command(OUTPUT ${CARCHAIN_FONT_ATLAS}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets
                   COMMAND ${CMAKE_SOURCE_DIR}/scripts/subset-font.py ${CARCHAIN_FONT} ${CARCHAIN_FONT_SUBSET}
                   COMMAND ${CARCHAIN_FONT_BAKE} ${CARCHAIN_FONT_SUBSET} ${CARCHAIN_FONT_ATLAS}
                   DEPENDS ${CARCHAIN_FONT} ${CARCHAIN_FONT_BAKE} ${CMAKE_SOURCE_DIR}/scripts/subset-font.py
                           ${CARCHAIN_CONTENT_FILES}
                   VERBATIM)
add_custom_target(carchain_font_atlas DEPENDS ${CARCHAIN_FONT_ATLAS})
add_dependencies(carchain carchain_font_atlas)
set(CARCHAIN_PRE_JS ${CMAKE_SOURCE_DIR}/web/pre.js)
# The bridge carries the version: the build's copy has it filled in.
configure_file(${CMAKE_SOURCE_DIR}/web/bridge.js ${CMAKE_BINARY_DIR}/bridge.js @ONLY)
set(CARCHAIN_POST_JS ${CMAKE_BINARY_DIR}/bridge.js)

set_target_properties(carchain PROPERTIES OUTPUT_NAME game SUFFIX ".js")
target_link_options(carchain PRIVATE
  -Oz
  -flto
  -sMALLOC=emmalloc
  -sENVIRONMENT=web
  -sUSE_GLFW=3
  -lopenal
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  "SHELL:-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_carchain_state_json,_carchain_record_text,_carchain_run_command,_carchain_command_limit,_carchain_page_away,_carchain_page_focused"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8"
  "SHELL:--pre-js ${CARCHAIN_PRE_JS}"
  "SHELL:--post-js ${CARCHAIN_POST_JS}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${CARCHAIN_FONT_ATLAS}@/assets/DejaVuSans-Bold.atlas")
set_property(TARGET carchain APPEND PROPERTY LINK_DEPENDS
  ${CARCHAIN_PRE_JS} ${CARCHAIN_POST_JS} ${CARCHAIN_FONT_ATLAS} ${CARCHAIN_CONTENT_FILES})
