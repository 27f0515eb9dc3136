/*
 * Fills the table of SDL_mixer functions on the first load() and gives later callers the same
 * table or the same failure. The browser build takes the addresses of linked functions; elsewhere
 * they are looked up by name in the shared library at run time.
 */
#include "engine/audio/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// The soname the headers were built for.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

const MixerLibrary* open(std::string& error)
{
    static MixerLibrary library;
#ifdef __EMSCRIPTEN__
    (void)error;
#define SKANDOR_MIXER_FIND(name) library.name = &::name;
#else
    // Never closed: SDL's audio thread may still be in its decoders when the device has gone.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
#define SKANDOR_MIXER_FIND(name)                                                                                       \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                                     \
    if (!library.name) {                                                                                               \
        error = std::string(kLibrary) + " has no " #name;                                                              \
        return nullptr;                                                                                                \
    }
#endif
    // Expands to one assignment per listed call. With the run-time lookup, the first missing name
    // returns null from here, so a partly filled table is not handed out.
    SKANDOR_MIXER_CALLS(SKANDOR_MIXER_FIND)
#undef SKANDOR_MIXER_FIND
    return &library;
}

} // namespace

const MixerLibrary* MixerLibrary::load(std::string& error)
{
    static std::string failure;
    // A function-local static is initialised once, even with several threads calling. A failed
    // load is therefore not retried, and its reason stays in `failure` for each later caller.
    static const MixerLibrary* const library = open(failure);
    if (!library)
        error = failure;
    return library;
}

} // namespace engine
