# The web build of lumora (included by apps/lumora in an emscripten configuration): the program,
# its data package (the content folder), the font subset, and the page, gathered in
# LUMORA_WEB_SITE with their sizes printed. Nothing is downloaded: every library is the
# toolchain's own.
set(LUMORA_WEB_DIR ${PROJECT_SOURCE_DIR}/web)

add_executable(lumora WebMain.cpp)
target_link_libraries(lumora PRIVATE lumora_app_options lumora_app_window lumora_app_common lumora_platform_window
  lumora_platform_gfx lumora_platform_audio_openal lumora_options)
set_target_properties(lumora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
target_link_options(lumora PRIVATE
  -O2
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sTOTAL_STACK=1MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lopenal
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file *.swp")
# The content is packed at link time: a changed file must link again.
file(GLOB_RECURSE LUMORA_WEB_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET lumora APPEND PROPERTY LINK_DEPENDS ${LUMORA_WEB_CONTENT})

# The font subset: the characters the content and the program's own texts use.
find_program(LUMORA_PYFTSUBSET pyftsubset REQUIRED)
find_program(LUMORA_PYTHON3 NAMES python3 REQUIRED)
set(LUMORA_WEB_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "Font the web build's subset comes from")
file(GLOB_RECURSE LUMORA_WEB_TEXT_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/apps/*.cpp ${PROJECT_SOURCE_DIR}/apps/*.h)
set(LUMORA_WEB_FONT ${CMAKE_BINARY_DIR}/program/lumora.ttf)
add_custom_command(OUTPUT ${LUMORA_WEB_FONT}
  COMMAND ${LUMORA_PYTHON3} ${LUMORA_WEB_DIR}/tools/font_subset.py --pyftsubset ${LUMORA_PYFTSUBSET}
          --font ${LUMORA_WEB_FONT_SOURCE} --output ${LUMORA_WEB_FONT}
          --content ${PROJECT_SOURCE_DIR}/content --sources ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/apps
  DEPENDS ${LUMORA_WEB_DIR}/tools/font_subset.py ${LUMORA_WEB_CONTENT} ${LUMORA_WEB_TEXT_SOURCES}
  COMMENT "Font subset for the web build"
  VERBATIM)

# The site: the page beside the program, then the size figures.
set(LUMORA_WEB_PAGE_FILES index.html lumora-page.js host-standin.js)
set(LUMORA_WEB_PAGE_PATHS)
foreach(file ${LUMORA_WEB_PAGE_FILES})
  list(APPEND LUMORA_WEB_PAGE_PATHS ${LUMORA_WEB_DIR}/${file})
endforeach()
add_custom_target(lumora_web_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMORA_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          $<TARGET_FILE_DIR:lumora>/lumora.js $<TARGET_FILE_DIR:lumora>/lumora.wasm $<TARGET_FILE_DIR:lumora>/lumora.data
          ${LUMORA_WEB_FONT} ${LUMORA_WEB_PAGE_PATHS} ${LUMORA_WEB_SITE}
  COMMAND ${LUMORA_PYTHON3} ${LUMORA_WEB_DIR}/tools/site_size.py ${LUMORA_WEB_SITE}
  DEPENDS lumora ${LUMORA_WEB_FONT} ${LUMORA_WEB_PAGE_PATHS} ${LUMORA_WEB_DIR}/tools/site_size.py
  COMMENT "Web site in ${LUMORA_WEB_SITE}"
  VERBATIM)
