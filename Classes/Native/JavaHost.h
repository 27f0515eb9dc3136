#pragma once

#include "Classes/Native/Host.h"

// The Java host class com/tellmar/Skandor/Skandor, reached through JNI from the VM that loaded the
// game. A request calls the static void method of the request's name, its signature made from the
// arguments (an int is I, a text is a String). Without an environment, the class or the method, the
// request is logged under "NativeInterface" and dropped.
class JavaHost : public Host
{
public:
    static JavaHost& instance();
    void serve(const HostCall& call) override;
};
