/*
 * Starts a program with fork and execve, its output and errors sent to two files in a temporary
 * directory of its own. The parent keeps the process id and polls for the end; the destructor
 * kills a child still running and removes the directory, so the texts must be read before that.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& changes)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "skandor_child_XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    m_dir = pattern;
    const std::string out = m_dir + "/out", err = m_dir + "/err";
    m_pid = ::fork();
    // The parent leaves here, and so does a failed fork with -1, after which wait() returns -1 at
    // once.
    if (m_pid != 0)
        return;
    for (const auto& [name, value] : changes)
        value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    for (int number : {SIGINT, SIGTERM, SIGQUIT})
        std::signal(number, SIG_DFL);
    // A blocked signal stays blocked across execve, so the mask is emptied too.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    // execve does not search PATH, so the first argument must be a path to the program.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execve(args[0], args.data(), environ);
    ::_exit(127);
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (!m_dir.empty())
        std::filesystem::remove_all(m_dir);
}

void ChildProcess::signal(int number) const
{
    if (m_pid > 0)
        ::kill(m_pid, number);
}

int ChildProcess::wait(int seconds)
{
    if (m_pid <= 0)
        return -1;
    int status = -1;
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Once reaped, the id may be given to another process; -1 keeps signal() and the
            // destructor from killing it.
            m_pid = -1;
            return status;
        }
        ::usleep(100 * 1000);
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    return status;
}

std::string ChildProcess::output() const
{
    return contents(m_dir + "/out");
}

std::string ChildProcess::errors() const
{
    return contents(m_dir + "/err");
}

bool eventually(const std::function<bool()>& condition)
{
    for (int tries = 0; tries < 3000; ++tries) {
        if (condition())
            return true;
        ::usleep(10 * 1000);
    }
    return condition();
}
