// Any bytes as a command line (arguments split at NUL bytes): parse() accepts it, asks to exit 0 or 2,
// and what it accepts is within the ranges the launcher relies on.
#include "host/LaunchOptions.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> words = {"skandor"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // Help and error text are the parser's output, not the target's: keep them off the terminal.
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    std::streambuf* err = std::cerr.rdbuf(quiet.rdbuf());
    LaunchOptions options;
    const std::optional<int> exitStatus = options.parse(int(words.size()), argv.data());
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);

    if (exitStatus) {
        if (*exitStatus != 0 && *exitStatus != 2)
            std::abort();
        return 0;
    }
    const bool sized = options.frameSize.width >= 1 && options.frameSize.width <= 8192 &&
                       options.frameSize.height >= 1 && options.frameSize.height <= 8192;
    if (!sized)
        std::abort();
    for (const LaunchOptions::Screenshot& shot : options.screenshots)
        if (shot.path.empty())
            std::abort();
    return 0;
}
