/*
 * Turns each public request into a HostCall, a Java method name with its arguments, and passes it
 * through callHost. That helper appends the request to a process-wide record and then serves it on
 * the installed host, or on JavaHost when none is set. The strings must match the Java method
 * names, since JavaHost looks methods up by them.
 */
#include "Classes/Native/NativeInterface.h"

#include "Classes/Native/JavaHost.h"

namespace {

Host* s_host = nullptr;

std::vector<HostCall>& calls()
{
    static std::vector<HostCall> s_calls;
    return s_calls;
}

// Null is kept as its own value because building a std::string from a null pointer is undefined;
// other texts are copied, so the caller's buffer may go afterwards.
HostCall::Argument textArgument(const char* value)
{
    if (!value)
        return nullptr;
    return std::string(value);
}

void callHost(const char* method, std::vector<HostCall::Argument> args = {})
{
    const HostCall call{method, std::move(args)};
    // Recorded before it is served, so the record holds the request even when the host drops it.
    calls().push_back(call);
    (s_host ? *s_host : JavaHost::instance()).serve(call);
}

} // namespace

void NativeInterface::leaderBoard(int board)
{
    callHost("rankingLeaderBoard", {board});
}

void NativeInterface::reportScore(int score, int board)
{
    callHost("rankingReportScore", {score, board});
}

void NativeInterface::launchUrl(const char* url)
{
    callHost("launchUrl", {textArgument(url)});
}

void NativeInterface::tweet(const char* text)
{
    callHost("tweet", {textArgument(text)});
}

void NativeInterface::facebook(const char* text)
{
    callHost("facebook", {textArgument(text)});
}

void NativeInterface::showAID()
{
    callHost("showAID");
}

void NativeInterface::adfuriBanner()
{
    callHost("adfuriBanner");
}

void NativeInterface::adfuriTopBanner()
{
    callHost("adfuriTopBanner");
}

void NativeInterface::adfuriTopBannerHidden()
{
    callHost("adfuriTopBannerHidden");
}

void NativeInterface::adfuriTitleIcon()
{
    callHost("adfuriTitleIcon");
}

void NativeInterface::removeAdfuriTitleIcon()
{
    callHost("removeAdfuriTitleIcon");
}

void NativeInterface::adfuriResultIcon()
{
    callHost("adfuriResultIcon");
}

void NativeInterface::removeAdfuriResultIcon()
{
    callHost("removeAdfuriResultIcon");
}

void NativeInterface::adfuriWall()
{
    callHost("adfuriWall");
}

void NativeInterface::adfuriInter()
{
    callHost("adfuriInter");
}

void NativeInterface::gameFeatWall()
{
    callHost("gameFeatWall");
}

void NativeInterface::setHost(Host* host)
{
    s_host = host;
}

// This is the live list, not a copy: later requests extend it, which can invalidate iterators and
// element references.
const std::vector<HostCall>& NativeInterface::recordedCalls()
{
    return calls();
}

void NativeInterface::clearRecordedCalls()
{
    calls().clear();
}
