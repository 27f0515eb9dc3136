#include "web/WebHost.h"

#include "Classes/Utils/PrivateUserDefault.h"
#include "host/DesktopHost.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json ranks(long long (*rank)(int))
{
    return nlohmann::json::array({rank(1), rank(2), rank(3)});
}

} // namespace

std::unique_ptr<Host> WebHost::make(const LaunchOptions&)
{
    return std::make_unique<WebHost>();
}

void WebHost::serve(const HostCall& call)
{
    // The desktop host's reading of a request: its line as the Java host prints it, and the address
    // it stands for, if any may be opened.
    nlohmann::json request = call; // [method, args...]
    const nlohmann::json best = {{"normal", ranks(&PrivateUserDefault::getNormalBestScore)},
                                 {"premium", ranks(&PrivateUserDefault::getPremiumBestScore)}};
    const std::string text = nlohmann::json{{"call", request},
                                            {"line", DesktopHost::lineFor(call)},
                                            {"address", DesktopHost::addressFor(call)},
                                            {"best", best}}
                                 .dump();
    // A host that is missing or throws must not stop the game: the request is logged and dropped.
    EM_ASM(
        {
            var request = JSON.parse(UTF8ToString($0));
            try {
                Module.skandorHost.serve(request);
            } catch (e) {
                console.warn(request.line + ' failed: ' + e);
            }
        },
        text.c_str());
}
