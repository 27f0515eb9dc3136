#include "host/DesktopHost.h"
#include "host/Launcher.h"
#include "host/QuitRequest.h"

#ifdef SKANDOR_LSAN_SUPPRESSIONS
// The leak checker asks for these before main; LSAN_OPTIONS given by hand takes precedence.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" SKANDOR_LSAN_SUPPRESSIONS;
}

#include <dlfcn.h>

// Mesa's software GL driver, which shows a window on a virtual X server when SDL_FRAMEBUFFER_ACCELERATION
// asks for GL (the window's own surface needs none), holds some blocks only from its own globals. SDL
// unloads it at exit, before the leak check: its blocks then read as leaked, with no module left to name
// in a suppression. Kept loaded (where it exists), they stay held.
__attribute__((constructor)) static void keepTheSoftwareGlDriverLoaded()
{
    dlopen(SKANDOR_SOFTWARE_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE);
}
#endif

// The game without a Java host, for debuggers and sanitizers: a desktop host of its own serves the
// host requests.
int main(int argc, char** argv)
{
    QuitRequest::catchSignals();
    return runLauncher(argc, argv, DesktopHost::make);
}
