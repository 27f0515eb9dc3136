/*
 * Runs a program in a child process, waits for it and returns its status and output, which pass
 * through files in workFolder, so long output cannot fill a pipe and stall the child.
 */
#include "ProgramRun.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

ProgramRun ProgramRun::run(const std::vector<std::string>& argv, const std::string& workFolder)
{
    const std::string out = workFolder + "/run.out", err = workFolder + "/run.err";
    const pid_t pid = ::fork();
    // The child leaves this block only through execv or _exit: 126 when the folder cannot be
    // entered, 127 when execv fails. The dup2 copies drop O_CLOEXEC, so the three streams outlive
    // execv.
    if (pid == 0) {
        ::unsetenv("SKANDOR_RESOURCES");
        if (::chdir(workFolder.c_str()) != 0)
            ::_exit(126);
        ::dup2(::open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDOUT_FILENO);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ProgramRun result;
    int status = 0;
    if (pid > 0) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A death by SIGKILL, signal 9, gives 137.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.output = contents(out);
    result.errors = contents(err);
    return result;
}
