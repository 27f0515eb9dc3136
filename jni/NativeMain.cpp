#include "host/Launcher.h"
#include "host/QuitRequest.h"
#include "jni/JavaArguments.h"

#include <jni.h>

// The Java host's entry point: runs the game with the host's command-line options and returns the
// exit status.
extern "C" JNIEXPORT jint JNICALL Java_com_tellmar_Skandor_Skandor_nativeMain(JNIEnv* env, jclass, jobjectArray options)
{
    JavaArguments arguments(env, options);
    return runLauncher(arguments.argc(), arguments.argv());
}

// The Java host's shutdown (an interrupt or termination signal reached the VM): the game ends as when its
// window closes, writing its summary and settings, and nativeMain returns.
extern "C" JNIEXPORT void JNICALL Java_com_tellmar_Skandor_Skandor_nativeQuit(JNIEnv*, jclass)
{
    QuitRequest::post();
}
