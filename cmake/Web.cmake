# The browser build (emscripten): the libraries come from the prefix that
# tools/web.sh builds from Debian's sources (VOLANT_WEB_PREFIX), under the
# same target names the desktop build gets from the system.
if(NOT VOLANT_WEB_PREFIX OR NOT EXISTS "${VOLANT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VOLANT_WEB_PREFIX must name the dependency prefix: run tools/web.sh build")
endif()
set(P ${VOLANT_WEB_PREFIX})
# Plain -I, never -isystem: emscripten's own old SDL headers are on the system
# include path and would shadow SDL2's.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)

# clang-only reports on code GCC builds clean: the experimental coroutine
# header this library still ships, and a field only some builds read.
target_compile_options(volant_warnings INTERFACE -Wno-deprecated-experimental-coroutine -Wno-unused-private-field)
# A throw must unwind, not abort: the engine catches at its boundaries.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(volant_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

volant_web_library(ZLIB::ZLIB LIBS ${P}/lib/libz.a INCLUDES ${P}/include)
volant_web_library(SDL2::SDL2 LIBS ${P}/lib/libSDL2.a INCLUDES ${P}/include/SDL2)
volant_web_library(SDL2_ttf::SDL2_ttf LIBS "${P}/lib/libSDL2_ttf.a;${P}/lib/libfreetype.a;ZLIB::ZLIB;SDL2::SDL2"
                   INCLUDES ${P}/include/SDL2)
volant_web_library(PkgConfig::SDL2_MIXER LIBS "${P}/lib/libSDL2_mixer.a;SDL2::SDL2" INCLUDES ${P}/include/SDL2)
set(SDL2_MIXER_FOUND TRUE)
volant_web_library(PkgConfig::BULLET LIBS "${P}/lib/libBulletDynamics.a;${P}/lib/libBulletCollision.a;${P}/lib/libLinearMath.a"
                   INCLUDES ${P}/include/bullet)
volant_web_library(nlohmann_json::nlohmann_json INCLUDES ${P}/include/json)
# WebGL2 through the GLES 3.0 headers: no loader to generate.
add_library(volant_glad INTERFACE)
# stb's image headers are plain C, taken from the host (libstb-dev); the
# cross build's search paths hold only the emscripten sysroot.
find_path(VOLANT_STB_HEADERS stb_image_write.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
