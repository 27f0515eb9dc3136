#pragma once

#include "Classes/Native/Host.h"

#include <vector>

// Requests of the host app: leaderboards, sharing, advertising and web pages. Each one is recorded and
// handed to the host, which serves it or drops it; none returns anything.
class NativeInterface
{
public:
    static void leaderBoard(int board);
    static void reportScore(int score, int board);
    static void launchUrl(const char* url);
    static void tweet(const char* text);
    static void facebook(const char* text);
    static void showAID();
    static void adfuriBanner();
    static void adfuriTopBanner();
    static void adfuriTopBannerHidden();
    static void adfuriTitleIcon();
    static void removeAdfuriTitleIcon();
    static void adfuriResultIcon();
    static void removeAdfuriResultIcon();
    static void adfuriWall();
    static void adfuriInter();
    static void gameFeatWall();

    // Who serves the requests from now on; null is the Java host through JNI. The caller keeps the
    // host alive while it is set.
    static void setHost(Host* host);

    // Every request made so far, in order, whether or not a host received it.
    static const std::vector<HostCall>& recordedCalls();
    // A new session in the same process starts its record afresh.
    static void clearRecordedCalls();
};
