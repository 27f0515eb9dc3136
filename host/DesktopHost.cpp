/*
 * Prints the game's requests to standard error and, when links may be opened, hands the matching
 * address to an opener program. serve drives it: lineFor makes the text, addressFor picks and
 * checks the address, and open starts the child process. Started children are kept in m_openers
 * with their addresses until reapOpeners finds them ended, which it checks without blocking at the
 * next open and on destruction.
 */
#include "host/DesktopHost.h"

#include "Classes/Screens/ShareText.h"
#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"
#include "host/LaunchOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is passed on so that the opener inherits the
// environment, including what it needs to find the desktop session.
extern char** environ;

namespace {

const char* const kPlayersRequests[] = {"rankingLeaderBoard", "launchUrl", "tweet", "facebook", "adfuriWall",
                                        "gameFeatWall"};

bool isPlayersRequest(const std::string& method)
{
    return std::find(std::begin(kPlayersRequests), std::end(kPlayersRequests), method) != std::end(kPlayersRequests);
}

bool isWebAddress(const std::string& text)
{
    // With position 0, rfind compares only at the start of the text, so an address further in does
    // not count.
    if (text.rfind("https://", 0) != 0 && text.rfind("http://", 0) != 0)
        return false;
    // The cast matters where char is signed: bytes of non-ASCII text would be negative there and
    // be refused as if they were control characters.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

// A share text ends with the game page's address.
std::string addressInText(const std::string& text)
{
    // The search runs from the end, so the last address wins over earlier ones. Plain http is
    // tried only when the text has no https at all, even if an http address stands later.
    std::size_t at = text.rfind("https://");
    if (at == std::string::npos)
        at = text.rfind("http://");
    if (at == std::string::npos)
        return {};
    const std::size_t end = text.find_first_of(" \t\r\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

const std::string* textArgument(const HostCall& call)
{
    return call.args.empty() ? nullptr : std::get_if<std::string>(&call.args[0]);
}

} // namespace

DesktopHost::DesktopHost(bool openLinks, std::string opener)
    : m_openLinks(openLinks),
      m_opener(std::move(opener))
{
}

std::unique_ptr<Host> DesktopHost::make(const LaunchOptions& options)
{
    return std::make_unique<DesktopHost>(options.openLinks);
}

DesktopHost::~DesktopHost()
{
    // Openers that are still running are left to finish by themselves; quitting does not wait for
    // a browser.
    reapOpeners();
}

void DesktopHost::serve(const HostCall& call)
{
    // Printing does not depend on openLinks, so the line appears whether or not an address is
    // opened afterwards.
    if (engine::isVerbose() || isPlayersRequest(call.method))
        std::fprintf(stderr, "%s\n", lineFor(call).c_str());
    if (!m_openLinks)
        return;
    const std::string address = addressFor(call);
    if (!address.empty())
        open(address);
}

std::string DesktopHost::lineFor(const HostCall& call)
{
    // A call of tweet with the text hi and the number 3 becomes host: tweet("hi", 3). An argument
    // that is neither a number nor a text is written as null.
    std::string line = "host: " + call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0)
            line += ", ";
        const HostCall::Argument& arg = call.args[i];
        if (const int* number = std::get_if<int>(&arg))
            line += std::to_string(*number);
        else if (const std::string* text = std::get_if<std::string>(&arg))
            line += "\"" + engine::printableText(*text) + "\"";
        else
            line += "null";
    }
    return line + ")";
}

std::string DesktopHost::addressFor(const HostCall& call)
{
    std::string address;
    const std::string* text = textArgument(call);
    if (call.method == "launchUrl" && text)
        address = *text;
    else if ((call.method == "tweet" || call.method == "facebook") && text)
        address = addressInText(*text);
    else if (call.method == "gameFeatWall" || call.method == "adfuriWall")
        address = ShareText::gamePage();
    // Every branch passes through this one check, so a new kind of request cannot skip it. A
    // method without a branch leaves the address empty, which fails the check and gives "".
    return isWebAddress(address) ? address : std::string();
}

void DesktopHost::open(const std::string& address)
{
    // Collecting ended openers before starting another keeps finished processes from piling up
    // over a long session.
    reapOpeners();
    // The address goes to the opener as one argument, never through a shell.
    std::vector<char*> argv = {m_opener.data(), const_cast<char*>(address.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!engine::isVerbose()) { // the opener and the browser chatter on the terminal
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    // posix_spawnp returns the error number itself and does not report through errno. A failure
    // found only in the child shows up later as its exit status, which reapOpeners logs.
    const int error = posix_spawnp(&pid, m_opener.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        engine::log("host: cannot open %s with %s: %s", address.c_str(), m_opener.c_str(), std::strerror(error));
    else
        m_openers.push_back({pid, address});
}

void DesktopHost::reapOpeners()
{
    m_openers.erase(std::remove_if(m_openers.begin(), m_openers.end(),
                                   [this](const Opener& opener) {
                                       int status = 0;
                                       // Zero means the child is still running, so its entry
                                       // stays. If waitpid fails, status keeps its initial 0,
                                       // which reads as a normal exit, and the entry goes without
                                       // a message.
                                       if (::waitpid(opener.pid, &status, WNOHANG) == 0)
                                           return false;
                                       // A child ended by a signal counts as a failure too, not
                                       // just one with a nonzero exit code.
                                       if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                                           engine::log("host: %s could not open %s", m_opener.c_str(),
                                                       opener.address.c_str());
                                       return true;
                                   }),
                    m_openers.end());
}
