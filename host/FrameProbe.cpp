#include "host/FrameProbe.h"

#include <dlfcn.h>

// A page has no preloaded libraries to ask.
FrameProbe::FrameProbe()
#ifndef __EMSCRIPTEN__
    : m_hook(reinterpret_cast<void (*)(unsigned, const char*, int)>(dlsym(RTLD_DEFAULT, "skandor_frame_ended")))
#endif
{
}
