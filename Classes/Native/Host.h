#pragma once

#include "Classes/Native/HostCall.h"

// The host app that serves the game's requests. On a phone, and under the desktop's Java host, that is
// the Java host reached through JNI (JavaHost); a program without a Java VM installs its own with
// NativeInterface::setHost (the plain executable's desktop host, the browser page's host).
class Host
{
public:
    virtual ~Host() = default;
    virtual void serve(const HostCall& call) = 0;
};
