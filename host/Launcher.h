#pragma once

#include <memory>

class Host;
struct LaunchOptions;

// Makes the host that serves the game's requests in a session of these options.
using HostMaker = std::unique_ptr<Host> (*)(const LaunchOptions& options);

// Reads the command line, starts the game (its start hook included) and runs the session to its end;
// returns the exit status. Without a host maker the Java host serves the requests through JNI.
int runLauncher(int argc, char** argv, HostMaker makeHost = nullptr);

#ifdef __EMSCRIPTEN__
// The same in a page: returns once the game started, and the browser's frames step it from then on;
// a headless session runs to its end at once.
int runLauncherInPage(int argc, char** argv, HostMaker makeHost);
#endif
