#include "host/Launcher.h"
#include "host/QuitRequest.h"
#include "jni/NativeStart.h"

// The game without a Java host, for debuggers and sanitizers: host requests are logged and dropped.
int main(int argc, char** argv)
{
    QuitRequest::catchSignals();
    startNativeGame();
    return runLauncher(argc, argv);
}
