// Saves the player's settings over and over until it is killed: the crash-safety tests kill it at
// random moments and then read what it left.
//
//   settings_writer FILE NAME
//
// Goes on from the save number in FILE (0 when there is none). Reports on standard output, as native
// 4-byte numbers, that number first and then each save whose write-out completed.
#include "WriterSave.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

void report(uint32_t save)
{
    if (::write(STDOUT_FILENO, &save, sizeof save) != ssize_t(sizeof save))
        std::exit(3); // the test has stopped listening
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_writer FILE NAME\n");
        return 2;
    }
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    store.setPath(argv[1]);
    WriterSave next{argv[2], uint32_t(store.getIntegerForKey("save", 0))};
    report(next.save);
    for (;;) {
        ++next.save;
        next.putInto(store);
        if (!store.flush())
            return 1; // the store said why
        report(next.save);
    }
}
