#include "host/Launcher.h"
#include "web/WebHost.h"

// The game in a page: the page's JavaScript host serves the requests, the browser's frames run it.
int main(int argc, char** argv)
{
    return runLauncherInPage(argc, argv, WebHost::make);
}
