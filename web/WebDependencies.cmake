# The browser build's libraries: SDL2, SDL2_ttf, SDL2_mixer, freetype, libpng, zlib, pugixml and GoogleTest that
# scripts/web builds with emscripten into its prefix (CMAKE_PREFIX_PATH), and the header-only ones and
# the JNI headers from the machine, which need no build.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_PREFIX_PATH}/lib/pkgconfig) # pixman's, not the machine's
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)
foreach(lib SDL2 SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# Only these folders of the machine's headers: the rest of /usr/include is not for wasm.
set(SKANDOR_WEB_HEADERS ${CMAKE_BINARY_DIR}/machine-headers)
file(MAKE_DIRECTORY ${SKANDOR_WEB_HEADERS})
foreach(dir /usr/include/nlohmann /usr/include/CLI)
  get_filename_component(name ${dir} NAME)
  file(CREATE_LINK ${dir} ${SKANDOR_WEB_HEADERS}/${name} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SKANDOR_WEB_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${SKANDOR_WEB_HEADERS})

# The game's Java bridge compiles against the JNI headers; in the page no JVM is ever reached.
if(NOT JAVA_HOME)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
add_library(JNI::JNI INTERFACE IMPORTED)
target_include_directories(JNI::JNI SYSTEM INTERFACE ${JAVA_HOME}/include ${JAVA_HOME}/include/linux)

# Debian's liblog has no web build: its header, and log functions of our own that write to the console.
add_library(android_log STATIC ${CMAKE_SOURCE_DIR}/web/AndroidLogConsole.cpp)
target_include_directories(android_log SYSTEM PUBLIC /usr/include/android)

# Exceptions are caught (the options parser and the JSON reader throw); node runs what is built here.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SKANDOR_NODE};--no-experimental-fetch)
# emcc's linker scripts need Debian's node modules, which this node does not search by itself.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
include(${CMAKE_CURRENT_LIST_DIR}/NodeSkippedTests.cmake)
