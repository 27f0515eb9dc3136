// Runs a command with one folder sealed as a phone's storage can be: `full` (the folder becomes a small
// file system of its own, its files copied in, the rest of its space taken) or `read-only`. Then it
// copies the folder's files as the command left them to OUT (a full folder lasts only as long as this
// program) and exits with the command's status; 77 when this machine cannot seal a folder.
//
//   sealed_folder full|read-only DIR OUT COMMAND [ARGUMENTS...]
//
// The folder is sealed in mount and user namespaces of this program's own: nothing outside sees it,
// and it needs no privileges.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kFiller = ".filler";
constexpr int kCannotSeal = 77;

int fail(const std::string& what)
{
    std::fprintf(stderr, "sealed_folder: %s: %s\n", what.c_str(), std::strerror(errno));
    return 1;
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

std::map<std::string, std::string> filesIn(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& item : fs::directory_iterator(dir)) {
        if (!item.is_regular_file() || item.path().filename() == kFiller)
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        files[item.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// This program becomes root of a user namespace of its own, with a mount namespace nobody else sees.
bool enterNamespaces()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const bool mapped = writeFile("/proc/self/setgroups", "deny") &&
                        writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                        writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    return mapped && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Writes until the file system says it is full, in ever smaller pieces, so no byte is left.
bool fillUp(const std::string& dir)
{
    const int fd = ::open((dir + "/" + kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::vector<char> block(65536, 'f');
    for (size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == ssize_t(size)) {
        }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

int seal(const std::string& mode, const std::string& dir)
{
    if (mode == "read-only") {
        if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return fail("cannot make " + dir + " read-only");
        return 0;
    }
    const std::map<std::string, std::string> files = filesIn(dir);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0755") != 0)
        return fail("cannot mount a small file system on " + dir);
    for (const auto& [name, text] : files)
        if (!writeFile(dir + "/" + name, text))
            return fail("cannot copy " + name + " into the small file system");
    if (!fillUp(dir))
        return fail("cannot fill " + dir);
    return 0;
}

int run(char** command)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        ::execv(command[0], command);
        std::fprintf(stderr, "sealed_folder: cannot run %s: %s\n", command[0], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 5 || (mode != "full" && mode != "read-only")) {
        std::fprintf(stderr, "usage: sealed_folder full|read-only DIR OUT COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    const std::string dir = argv[2], out = argv[3];
    if (!enterNamespaces()) {
        std::fprintf(stderr, "sealed_folder: no private mount namespace on this machine: %s\n", std::strerror(errno));
        return kCannotSeal;
    }
    if (const int status = seal(mode, dir))
        return status;
    const int status = run(argv + 4);
    std::error_code ec;
    fs::create_directories(out, ec);
    for (const auto& [name, text] : filesIn(dir))
        if (!writeFile(out + "/" + name, text))
            return fail("cannot copy " + name + " out to " + out);
    return status;
}
