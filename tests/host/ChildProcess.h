#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// Another program run by a test, as a player's shell would start it: the signals at their defaults, the
// environment changed as asked (a variable without a value is removed), standard output and error kept
// in files.
class ChildProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    ChildProcess(const std::vector<std::string>& argv, const Environment& changes = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void signal(int number) const;
    // The status from waitpid; the child is killed if it has not ended after `seconds`.
    int wait(int seconds = 60);
    std::string output() const;
    std::string errors() const;

private:
    pid_t m_pid = -1;
    std::string m_dir;
};

// Polls until the condition holds, up to 30 s (the game under test may be slow to start); false if it
// never did.
bool eventually(const std::function<bool()>& condition);
