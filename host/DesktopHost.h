#pragma once

#include "Classes/Native/Host.h"

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

struct LaunchOptions;

// The plain executable's host: one line on standard error per request, as the Java host prints it.
// The requests a player makes with a button (leaderboard, sharing, the offer walls) always print; the
// ones the screens make by themselves (advertising placements, the score report) only when the log is
// verbose. With openLinks, a web page, a share and "more apps" open the address they stand for in the
// desktop's browser.
class DesktopHost : public Host
{
public:
    // opener: the program that opens an address, found on PATH and given the address as its one argument.
    explicit DesktopHost(bool openLinks, std::string opener = "xdg-open");
    ~DesktopHost() override;
    // The host a session of these options gets (see runLauncher).
    static std::unique_ptr<Host> make(const LaunchOptions& options);

    void serve(const HostCall& call) override;

    // "host: method(args)", the Java host's form: texts quoted, a null text as null.
    static std::string lineFor(const HostCall& call);
    // The address a request stands for, or "" when it has none that may be opened: only http and https
    // addresses are, since a share text and the game page's address are anyone's to set.
    static std::string addressFor(const HostCall& call);

private:
    void open(const std::string& address);
    void reapOpeners();

    bool m_openLinks;
    std::string m_opener;
    struct Opener {
        pid_t pid;
        std::string address;
    };
    std::vector<Opener> m_openers; // not yet seen to end
};
