/*
 * Sends every kind of host request through NativeInterface and checks where it ends up: in the
 * recording Java host, in the Java host that prints, or in the desktop host. One table pairs each
 * call with its expected method and arguments, and two helpers turn that expectation into the form
 * each host gives it. The other tests take something away, such as the VM, the thread's
 * environment, the host class or one of its methods, and check the log lines and that later
 * requests still arrive. The recorder, the log and the current host are shared by the whole
 * process, so each test starts by emptying the first two and must put back what it changes.
 */
#include "Classes/Native/JavaVMHolder.h"
#include "Classes/Native/NativeInterface.h"
#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"
#include "host/DesktopHost.h"

#include "AndroidLogCapture.h"
#include "HostRecorder.h"
#include "IsolatedCaller.h"
#include "OutputCapture.h"
#include "TestJvm.h"

#include <android/log.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <functional>
#include <set>
#include <thread>

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

const char* const kTitleShare = "アチョーー！！12階アルね！「ミルザード」まだまだ登るアルヨ★　https://example.com/skandor";
const char* const kResultShare = "天下武功唯快不破！！「ミルザード」7階突破アルヨ♪　https://example.com/skandor";

// A call paired with the request it must produce; the expectation is an array even without
// arguments, as the helpers read the method name from element 0.
struct Request
{
    std::function<void()> call;
    json expected; // [Java method, args...]
};

const std::vector<Request>& everyRequest()
{
    // Covers the argument forms that could go wrong on the way: the largest int, a negative score,
    // an empty string, a null pointer, characters outside the BMP and control bytes.
    static const std::vector<Request> requests = {
        {[] { NativeInterface::leaderBoard(1); }, {"rankingLeaderBoard", 1}},
        {[] { NativeInterface::reportScore(INT_MAX, 1); }, {"rankingReportScore", INT_MAX, 1}},
        {[] { NativeInterface::reportScore(-3, 0); }, {"rankingReportScore", -3, 0}},
        {[] { NativeInterface::launchUrl("https://example.com/skandor?a=1&b=2"); },
         {"launchUrl", "https://example.com/skandor?a=1&b=2"}},
        {[] { NativeInterface::tweet(kTitleShare); }, {"tweet", kTitleShare}},
        {[] { NativeInterface::facebook(kResultShare); }, {"facebook", kResultShare}},
        {[] { NativeInterface::tweet("🥋 12階"); }, {"tweet", "🥋 12階"}},
        // A game page from a hostile settings file: the host's line must not carry its escapes.
        {[] { NativeInterface::tweet("\x1b]0;owned\x07\x1b[2J\xc2\x9b C:\\"); },
         {"tweet", "\x1b]0;owned\x07\x1b[2J\xc2\x9b C:\\"}},
        {[] { NativeInterface::facebook(""); }, {"facebook", ""}},
        {[] { NativeInterface::launchUrl(nullptr); }, {"launchUrl", nullptr}},
        {[] { NativeInterface::showAID(); }, {"showAID"}},
        {[] { NativeInterface::adfuriBanner(); }, {"adfuriBanner"}},
        {[] { NativeInterface::adfuriTopBanner(); }, {"adfuriTopBanner"}},
        {[] { NativeInterface::adfuriTopBannerHidden(); }, {"adfuriTopBannerHidden"}},
        {[] { NativeInterface::adfuriTitleIcon(); }, {"adfuriTitleIcon"}},
        {[] { NativeInterface::removeAdfuriTitleIcon(); }, {"removeAdfuriTitleIcon"}},
        {[] { NativeInterface::adfuriResultIcon(); }, {"adfuriResultIcon"}},
        {[] { NativeInterface::removeAdfuriResultIcon(); }, {"removeAdfuriResultIcon"}},
        {[] { NativeInterface::adfuriWall(); }, {"adfuriWall"}},
        {[] { NativeInterface::adfuriInter(); }, {"adfuriInter"}},
        {[] { NativeInterface::gameFeatWall(); }, {"gameFeatWall"}},
    };
    return requests;
}

// The recording host's form of a request.
std::string recorded(const json& request)
{
    std::string out = request[0].get<std::string>();
    for (std::size_t i = 1; i < request.size(); ++i) {
        // Each argument follows a unit separator, and null is a NUL byte, which keeps it apart
        // from an empty string: facebook("") gives the name and 0x1F, launchUrl(nullptr) the name,
        // 0x1F and 0x00.
        out += '\x1f';
        if (request[i].is_null())
            out += '\0';
        else if (request[i].is_string())
            out += request[i].get<std::string>();
        else
            out += request[i].dump();
    }
    return out;
}

// The desktop host's line for a request.
std::string printed(const json& request)
{
    std::string out = "host: " + request[0].get<std::string>() + "(";
    for (std::size_t i = 1; i < request.size(); ++i) {
        if (i > 1)
            out += ", ";
        // Only strings are quoted and made printable; numbers and null are printed as JSON, as in
        // rankingReportScore(2147483647, 1) or launchUrl(null).
        out += request[i].is_string() ? "\"" + engine::printableText(request[i].get<std::string>()) + "\""
                                      : request[i].dump();
    }
    return out + ")\n";
}

// Checks priority and tag on the way, so the tests need to compare only the texts.
std::vector<std::string> messages(const std::vector<AndroidLogCapture::Line>& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines) {
        EXPECT_EQ(line.priority, ANDROID_LOG_DEBUG);
        EXPECT_EQ(line.tag, "NativeInterface");
        out.push_back(line.message);
    }
    return out;
}

json lastRecordedCall()
{
    // At least one request must have been made before, as back() on an empty list is undefined.
    return NativeInterface::recordedCalls().back();
}

class NativeInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops what earlier tests left behind, so that a test sees only its own requests and log
        // lines.
        HostRecorder::take(TestJvm::env());
        AndroidLogCapture::take();
    }
};

TEST_F(NativeInterfaceTest, EveryRequestReachesItsJavaMethodWithItsArguments)
{
    for (const Request& request : everyRequest()) {
        SCOPED_TRACE(request.expected.dump());
        // The recorded calls are not emptied between tests, so the check is that the list grew by
        // exactly one.
        const std::size_t before = NativeInterface::recordedCalls().size();
        request.call();
        EXPECT_THAT(HostRecorder::take(TestJvm::env()), ElementsAre(recorded(request.expected)));
        ASSERT_EQ(NativeInterface::recordedCalls().size(), before + 1);
        EXPECT_EQ(lastRecordedCall(), request.expected);
    }
    EXPECT_THAT(messages(AndroidLogCapture::take()), IsEmpty());
}

// With -Xcheck:jni the VM warns on standard output when a thread without Java frames piles up local
// references or calls on with an exception it never checked.
TEST_F(NativeInterfaceTest, ManyRequestsLeaveNoLocalReferencesBehind)
{
    OutputCapture capture;
    // 100 rounds of the 21 requests make 2100 calls on one thread, enough for a reference leaked
    // by each call to add up.
    for (int round = 0; round < 100; ++round)
        for (const Request& request : everyRequest())
            request.call();
    EXPECT_THAT(capture.text(), Not(HasSubstr("WARNING")));
    EXPECT_EQ(HostRecorder::take(TestJvm::env()).size(), 100 * everyRequest().size());
}

// The request is recorded even though no Java method can be reached, and the two log lines show
// the order of the attempts: the thread's environment first, then attaching the thread.
TEST_F(NativeInterfaceTest, WithoutJavaVmRequestsAreLoggedRecordedAndDropped)
{
    JavaVMHolder::set(nullptr);
    NativeInterface::reportScore(5, 1);
    // Put back before anything is checked, because the later tests need the VM to reach Java.
    JavaVMHolder::set(TestJvm::vm());

    EXPECT_EQ(lastRecordedCall(), json({"rankingReportScore", 5, 1}));
    EXPECT_THAT(messages(AndroidLogCapture::take()),
        ElementsAre("Failed to get the environment using GetEnv()",
            "Failed to get the environment using AttachCurrentThread()"));
    EXPECT_THAT(HostRecorder::take(TestJvm::env()), IsEmpty());
}

TEST_F(NativeInterfaceTest, ThreadWithoutEnvironmentIsAttachedAndReachesTheHost)
{
    // A new native thread has no JNI environment, so GetEnv fails and is logged once; attaching it
    // then succeeds and the request goes through.
    std::thread worker([] {
        NativeInterface::tweet(kTitleShare);
        // A thread attached to the VM must detach before it ends.
        TestJvm::vm()->DetachCurrentThread();
    });
    // The request is complete only after the join, so the log and the recorder are read after it.
    worker.join();

    EXPECT_THAT(messages(AndroidLogCapture::take()), ElementsAre("Failed to get the environment using GetEnv()"));
    EXPECT_THAT(HostRecorder::take(TestJvm::env()), ElementsAre(recorded({"tweet", kTitleShare})));
}

TEST_F(NativeInterfaceTest, MissingHostClassIsLoggedAndTheNextRequestWorks)
{
    // The caller runs with its own jar alone, where the host class cannot be found.
    ASSERT_TRUE(IsolatedCaller::run({HOST_TEST_CALLER_JAR}, [] { NativeInterface::tweet(kTitleShare); }));
    EXPECT_THAT(messages(AndroidLogCapture::take()), ElementsAre("Failed to find class of com/tellmar/Skandor/Skandor"));

    // Made outside the isolated caller, where the host class is found again: the failure before
    // must not spoil this request.
    NativeInterface::facebook(kResultShare);
    EXPECT_THAT(HostRecorder::take(TestJvm::env()), ElementsAre(recorded({"facebook", kResultShare})));
}

TEST_F(NativeInterfaceTest, MissingOrThrowingHostMethodIsContainedAndTheNextRequestWorks)
{
    OutputCapture capture; // the host's exception is described on standard error, not here
    // This host lacks the first and the last method and throws from the middle one. The last call
    // therefore also shows that the exception does not stay pending: its missing method is still
    // looked up and logged as usual.
    ASSERT_TRUE(IsolatedCaller::run({HOST_TEST_CALLER_JAR, HOST_TEST_STALE_HOST_JAR}, [] {
        NativeInterface::gameFeatWall();
        NativeInterface::showAID();
        NativeInterface::adfuriWall();
    }));
    EXPECT_THAT(capture.text(), Not(HasSubstr("WARNING")));
    EXPECT_THAT(messages(AndroidLogCapture::take()),
        ElementsAre("Failed to find static method id of gameFeatWall", "Failed to find static method id of adfuriWall"));

    NativeInterface::gameFeatWall();
    EXPECT_THAT(HostRecorder::take(TestJvm::env()), ElementsAre(recorded({"gameFeatWall"})));
}

// Tells the requests a player asks for from the game's own, such as banners and score reports; in
// the table that is 10 of 21.
bool isPlayersRequest(const json& request)
{
    static const std::set<std::string> players = {"rankingLeaderBoard", "launchUrl", "tweet", "facebook",
                                                  "adfuriWall", "gameFeatWall"};
    return players.count(request[0].get<std::string>()) > 0;
}

// What the Java host prints for every request, unless --verbose: the lines of the player's requests.
std::string javaHostLines()
{
    OutputCapture capture(stderr);
    EXPECT_TRUE(IsolatedCaller::run({HOST_TEST_CALLER_JAR, SKANDOR_HOST_JAR}, [] {
        for (const Request& request : everyRequest())
            request.call();
    }));
    return capture.text();
}

// The order counts as well: the expected text is joined in table order and compared as a whole, so
// an extra, missing or moved line fails.
TEST_F(NativeInterfaceTest, JavaHostPrintsOneLinePerPlayersRequest)
{
    std::string expected;
    for (const Request& request : everyRequest())
        if (isPlayersRequest(request.expected))
            expected += printed(request.expected);
    EXPECT_EQ(javaHostLines(), expected);
    EXPECT_THAT(messages(AndroidLogCapture::take()), IsEmpty());
}

// The plain executable's host speaks as the Java host does, and says nothing through the Android log.
TEST_F(NativeInterfaceTest, DesktopHostPrintsTheJavaHostsLines)
{
    // Verbosity is one setting for the whole process, so it is kept here and restored after the
    // loop.
    const bool wasVerbose = engine::isVerbose();
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        engine::setVerbose(verbose);
        DesktopHost host(false);
        // While a host is set, requests go to it and not to Java, which is why the recorder is
        // expected to be empty at the end.
        NativeInterface::setHost(&host);
        std::string expected;
        OutputCapture capture(stderr);
        for (const Request& request : everyRequest()) {
            request.call();
            if (verbose || isPlayersRequest(request.expected))
                expected += printed(request.expected);
        }
        // Must come before the host goes out of scope, or NativeInterface would keep a pointer to
        // a dead object. It also sends requests to Java again, which javaHostLines() below relies
        // on.
        NativeInterface::setHost(nullptr);
        EXPECT_EQ(capture.text(), expected);
        // Compared only when quiet, as the Java host runs here without --verbose and prints the
        // player's requests alone.
        if (!verbose) {
            EXPECT_EQ(expected, javaHostLines());
        }
    }
    engine::setVerbose(wasVerbose);
    EXPECT_THAT(HostRecorder::take(TestJvm::env()), IsEmpty());
    EXPECT_THAT(messages(AndroidLogCapture::take()), IsEmpty());
}

} // namespace
