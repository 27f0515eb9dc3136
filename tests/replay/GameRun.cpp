/*
 * Runs the game as a child process whose output and summary go to files in its folder. The
 * constructor returns while the game is still running, so call wait() before summary() or
 * errors(), or they may read unfinished files.
 */
#include "GameRun.h"

#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

GameRun::GameRun(const std::vector<std::string>& options, const fs::path& folder) : m_folder(folder)
{
    fs::create_directories(folder);
    std::vector<std::string> args = {SKANDOR_EXECUTABLE, "--headless", "--data-dir", folder.string(), "--summary",
                                     (folder / "summary.json").string()};
    args.insert(args.end(), options.begin(), options.end());
    m_pid = fork();
    // The parent leaves here, also when fork failed: m_pid is then -1 and wait() returns -1.
    if (m_pid != 0)
        return;
    const int output = open((folder / "output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv failed; wait() then returns 127.
    _exit(127);
}

int GameRun::wait()
{
    int status = 0;
    if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid)
        return -1;
    // The child is reaped once; a second wait() returns -1.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::ordered_json GameRun::summary() const
{
    std::ifstream in(m_folder / "summary.json");
    // Without exceptions, malformed JSON gives a discarded value instead of throwing.
    return in ? nlohmann::ordered_json::parse(in, nullptr, false) : nlohmann::ordered_json();
}

std::string GameRun::errors() const
{
    std::ifstream in(m_folder / "output.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
