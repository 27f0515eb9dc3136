// The web's C library declares posix_spawnp but has no processes to start: the call says so, and the
// node program's desktop host logs that it cannot open an address, as it does where no opener exists.
#include <cerrno>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[])
{
    return ENOSYS;
}
