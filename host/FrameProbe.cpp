#include "host/FrameProbe.h"

#include <dlfcn.h>

FrameProbe::FrameProbe()
    : m_hook(reinterpret_cast<void (*)(unsigned, const char*)>(dlsym(RTLD_DEFAULT, "skandor_frame_ended")))
{
}
