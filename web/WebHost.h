#pragma once

#include "Classes/Native/Host.h"

#include <memory>

struct LaunchOptions;

// The page's host: each request goes to the JavaScript host's method of the same name (web/host.js),
// with the stored best scores, which its leaderboard shows.
class WebHost : public Host
{
public:
    static std::unique_ptr<Host> make(const LaunchOptions& options);

    void serve(const HostCall& call) override;
};
