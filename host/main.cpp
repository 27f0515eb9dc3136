#include "host/Launcher.h"
#include "host/QuitRequest.h"
#include "jni/NativeStart.h"

#ifdef SKANDOR_LSAN_SUPPRESSIONS
// The leak checker asks for these before main; LSAN_OPTIONS given by hand takes precedence.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" SKANDOR_LSAN_SUPPRESSIONS;
}
#endif

// The game without a Java host, for debuggers and sanitizers: host requests are logged and dropped.
int main(int argc, char** argv)
{
    QuitRequest::catchSignals();
    startNativeGame();
    return runLauncher(argc, argv);
}
