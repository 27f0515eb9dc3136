#pragma once

// A request from outside the game to end the run as closing the window does (the summary and the
// settings are written out): an interrupt or termination signal, or the Java host shutting down. The
// launcher takes it at its next tick.
class QuitRequest {
public:
    // Safe inside a signal handler and from any thread.
    static void post();
    // True once for each request posted since the last call.
    static bool take();
    // The plain executable's SIGINT and SIGTERM post a request; a second signal ends the process at once,
    // for a game that does not stop. A signal the game was started ignoring stays ignored. (A Java host
    // leaves the signals to the VM and posts from its shutdown.)
    static void catchSignals();
};
