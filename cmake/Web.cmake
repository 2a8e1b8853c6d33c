# The browser build (emcmake cmake, as scripts/web runs it): the libraries
# come from QUILLMERE_WEB_PREFIX, built there from Debian's sources by
# scripts/web, and stand in for the desktop build's targets under the same
# names, so the game's own targets are the same in both builds.
set(QUILLMERE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the browser's libraries")
if(NOT QUILLMERE_WEB_PREFIX)
  message(FATAL_ERROR "The browser build is made by scripts/web (QUILLMERE_WEB_PREFIX is not set)")
endif()
# The game throws and catches (content errors, unreadable saves).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Headers this emscripten's libc++ lacks (see web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

set(web_lib ${QUILLMERE_WEB_PREFIX}/lib)
set(web_inc ${QUILLMERE_WEB_PREFIX}/include)

function(qm_web_target name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${arg_LIBS})
    list(APPEND libs ${web_lib}/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs};${arg_LINK}"
    INTERFACE_INCLUDE_DIRECTORIES "${web_inc};${arg_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

qm_web_target(PkgConfig::SDL2 LIBS SDL2_ttf freetype SDL2_image SDL2 INCLUDES ${web_inc}/SDL2)
# emscripten's own OpenAL, on Web Audio.
qm_web_target(PkgConfig::OPENAL LINK -lopenal)
qm_web_target(PkgConfig::VORBIS LIBS vorbisfile vorbis ogg)
qm_web_target(box2d::box2d LIBS box2d)
qm_web_target(SQLite::SQLite3 LIBS sqlite3)
# Header-only, from the host's Debian packages (linked under the prefix).
qm_web_target(nlohmann_json::nlohmann_json)
qm_web_target(glm::glm)
qm_web_target(fmt::fmt DEFINES FMT_HEADER_ONLY)
qm_web_target(spdlog::spdlog DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL SPDLOG_NO_THREAD_ID)
qm_web_target(CLI11::CLI11)

# How the game's executable is linked for the page: the data folders are
# packed into quillmere.data (downloaded with a progress bar), preferences
# live on IndexedDB, and the frame loop hands each frame back to the
# browser through asyncify.
#
# Only the functions between main and the two waits (the IndexedDB read at
# start and the wait for the next frame, both in WebPlatform) are
# instrumented: main, GameApp's, WebPlatform's, and the dynCall_* helpers
# through which the runtime's invoke_* wrappers call them. Those wrappers
# are how a call that may throw is made when exceptions are caught
# (-fexceptions), and they stand on that path (main's call of Run, Play's of
# each wait), so asyncify must be able to unwind through them; with
# ASYNCIFY_IGNORE_INDIRECT it cannot ("unreachable" at the first wait).
# A wait added anywhere else needs its callers in this list; a build with
# QM_WEB_DEBUG=1 (scripts/web) names any that is missing.
set(QM_WEB_ASYNCIFY_ONLY "main" "dynCall_*" "quillmere::GameApp::*" "quillmere::platform::WebPlatform::*")
list(JOIN QM_WEB_ASYNCIFY_ONLY "','" qm_web_asyncify_only)
set(QM_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
function(qm_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sASYNCIFY "-sASYNCIFY_ONLY=['${qm_web_asyncify_only}']" -sASYNCIFY_STACK_SIZE=65536
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
    -sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall']
    -sEXPORTED_FUNCTIONS=['_main','_quillmere_probe']
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    # The font the desktop finds among the system's, at the same place.
    "SHELL:--preload-file ${QM_WEB_FONT}@${QM_WEB_FONT}")
endfunction()
