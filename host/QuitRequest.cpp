/*
 * Turns SIGINT and SIGTERM into one flag that is polled from outside the handler. take() reads and
 * clears the flag in a single step, so several posts between two takes count as one request.
 */
#include "host/QuitRequest.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace {

std::atomic<bool> s_posted{false};
// Counts both signals together: a SIGINT followed by a SIGTERM also takes the second signal's
// path.
volatile std::sig_atomic_t s_signals = 0;

static_assert(std::atomic<bool>::is_always_lock_free, "posted from a signal handler");

extern "C" void onQuitSignal(int signal)
{
    if (s_signals++ > 0) {
        // The signal stays blocked while its handler runs, so the raised one takes effect, now
        // with the default action, as the handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    QuitRequest::post();
}

} // namespace

void QuitRequest::post()
{
    s_posted.store(true);
}

bool QuitRequest::take()
{
    return s_posted.exchange(false);
}

void QuitRequest::catchSignals()
{
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) {
        // A game started in the background or under nohup was told to ignore them: it still does.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}
