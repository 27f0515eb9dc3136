#include "host/DesktopHost.h"
#include "host/Launcher.h"
#include "host/QuitRequest.h"

#ifdef SKANDOR_LSAN_SUPPRESSIONS
// The leak checker asks for these before main; LSAN_OPTIONS given by hand takes precedence.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" SKANDOR_LSAN_SUPPRESSIONS;
}
#endif

// The game without a Java host, for debuggers and sanitizers: a desktop host of its own serves the
// host requests.
int main(int argc, char** argv)
{
    QuitRequest::catchSignals();
    return runLauncher(argc, argv, DesktopHost::make);
}
