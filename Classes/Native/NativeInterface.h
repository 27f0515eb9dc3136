#pragma once

#include "Classes/Native/HostCall.h"

#include <vector>

// Requests of the Java host app: leaderboards, sharing, advertising and web pages. Each one calls a
// static void method of the host class and returns nothing. Without a Java host, or when the host
// lacks the class or method, the request is logged under "NativeInterface" and dropped.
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

    // Every request made so far, in order, whether or not a host received it.
    static const std::vector<HostCall>& recordedCalls();
    // A new session in the same process starts its record afresh.
    static void clearRecordedCalls();
};
