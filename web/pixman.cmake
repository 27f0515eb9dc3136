# pixman for the browser build without its configure script, whose checks (each an emcc run) took a
# minute: scripts/web copies this file into the unpacked source as its CMakeLists.txt. The library's
# plain C paths only (no SIMD, threads or OpenMP); config.h holds what configure found for wasm32
# that the library reads.
cmake_minimum_required(VERSION 3.25)
file(STRINGS meson.build version_line REGEX "^  version : '[0-9.]+'")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" version "${version_line}")
project(pixman VERSION ${version} LANGUAGES C)

set(PIXMAN_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(PIXMAN_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(PIXMAN_VERSION_MICRO ${PROJECT_VERSION_PATCH})
configure_file(pixman/pixman-version.h.in generated/pixman-version.h @ONLY)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/generated/config.h [=[
#define PACKAGE "pixman"
#define HAVE_BUILTIN_CLZ /**/
#define HAVE_PTHREADS /**/
#define SIZEOF_LONG 4
#define TLS __thread
#define TOOLCHAIN_SUPPORTS_ATTRIBUTE_CONSTRUCTOR /**/
]=])

# The library's sources are the .c files its Makefile.sources lists.
file(READ pixman/Makefile.sources listed)
string(REGEX MATCHALL "[a-z0-9-]+\\.c" names "${listed}")
list(TRANSFORM names PREPEND pixman/ OUTPUT_VARIABLE sources)

add_library(pixman-1 STATIC ${sources})
target_compile_definitions(pixman-1 PRIVATE HAVE_CONFIG_H)
target_include_directories(pixman-1 PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated pixman)
target_compile_options(pixman-1 PRIVATE -fno-strict-aliasing -fvisibility=hidden -Wno-unused-local-typedefs)

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/pixman-1.pc "prefix=${CMAKE_INSTALL_PREFIX}
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: Pixman
Description: The pixman library (version 1)
Version: ${PROJECT_VERSION}
Cflags: -I\${includedir}/pixman-1
Libs: -L\${libdir} -lpixman-1
")
install(TARGETS pixman-1 ARCHIVE DESTINATION lib)
install(FILES pixman/pixman.h ${CMAKE_CURRENT_BINARY_DIR}/generated/pixman-version.h DESTINATION include/pixman-1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pixman-1.pc DESTINATION lib/pkgconfig)
