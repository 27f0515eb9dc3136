/*
 * Builds both start commands as ready argument lists; the Java host is given the folder that holds
 * the native library, because java.library.path takes folders and not files.
 */
#include "PlayerPrograms.h"

#include <filesystem>

std::vector<PlayerProgram> playerPrograms()
{
    const std::string libraryDir = std::filesystem::path(SKANDOR_NATIVE_LIBRARY).parent_path().string();
#ifdef SANITIZER_RUNTIMES
    const ChildProcess::Environment vm = {{"LD_PRELOAD", SANITIZER_RUNTIMES}, {"ASAN_OPTIONS", "detect_leaks=0"}};
#else
    const ChildProcess::Environment vm;
#endif
    return {
        {"plain executable", {SKANDOR_EXECUTABLE}, {}},
        {"Java host", {JAVA_EXECUTABLE, "-Djava.library.path=" + libraryDir, "-jar", SKANDOR_HOST_JAR}, vm},
    };
}
