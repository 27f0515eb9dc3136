/*
 * Loops over ::write, advancing by what each call took, until the whole string is out or an error
 * stops it.
 */
#include "engine/base/WriteAll.h"

#include <cerrno>

#include <unistd.h>

namespace engine {

bool writeAll(int fd, const std::string& bytes)
{
    // An empty string gives true without a call.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n == 0) {
            errno = ENOSPC;
            return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace engine
