#include "host/FrameProbe.h"

#include <dlfcn.h>

FrameProbe::FrameProbe()
#ifndef __EMSCRIPTEN__ // nothing is preloaded into a page, and its dlsym stops the program
    : m_hook(reinterpret_cast<void (*)(unsigned, const char*)>(dlsym(RTLD_DEFAULT, "skandor_frame_ended")))
#endif
{
}
