/*
 * Points standard error at /dev/null for an object's lifetime and keeps a duplicate of the old
 * descriptor, which terminal() hands out meanwhile.
 */
#include "engine/base/QuietStderr.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

int s_terminal = STDERR_FILENO;

} // namespace

QuietStderr::QuietStderr()
{
    if (isVerbose() || s_terminal != STDERR_FILENO)
        return; // shown, or already hidden by an outer one
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0)
        return;
    std::fflush(stderr);
    // Accepts 3 as the lowest number, so the copy never lands on the number of a closed standard
    // stream.
    m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (m_saved >= 0 && ::dup2(nowhere, STDERR_FILENO) >= 0)
        s_terminal = m_saved;
    ::close(nowhere);
}

QuietStderr::~QuietStderr()
{
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    s_terminal = STDERR_FILENO;
}

int QuietStderr::terminal()
{
    return s_terminal;
}

} // namespace engine
