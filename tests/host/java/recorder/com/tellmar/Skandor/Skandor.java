package com.tellmar.Skandor;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * A host that records each request: its method name, then each argument, separated by U+001F, with a
 * null argument as U+0000, encoded as UTF-8 by Java itself.
 */
public final class Skandor {
    private static final List<byte[]> calls = new ArrayList<>();

    private Skandor() {
    }

    public static byte[][] takeCalls() {
        byte[][] taken = calls.toArray(new byte[0][]);
        calls.clear();
        return taken;
    }

    public static void rankingLeaderBoard(int board) {
        record("rankingLeaderBoard", board);
    }

    public static void rankingReportScore(int score, int board) {
        record("rankingReportScore", score, board);
    }

    public static void launchUrl(String url) {
        record("launchUrl", url);
    }

    public static void tweet(String text) {
        record("tweet", text);
    }

    public static void facebook(String text) {
        record("facebook", text);
    }

    public static void showAID() {
        record("showAID");
    }

    public static void adfuriBanner() {
        record("adfuriBanner");
    }

    public static void adfuriTopBanner() {
        record("adfuriTopBanner");
    }

    public static void adfuriTopBannerHidden() {
        record("adfuriTopBannerHidden");
    }

    public static void adfuriTitleIcon() {
        record("adfuriTitleIcon");
    }

    public static void removeAdfuriTitleIcon() {
        record("removeAdfuriTitleIcon");
    }

    public static void adfuriResultIcon() {
        record("adfuriResultIcon");
    }

    public static void removeAdfuriResultIcon() {
        record("removeAdfuriResultIcon");
    }

    public static void adfuriWall() {
        record("adfuriWall");
    }

    public static void adfuriInter() {
        record("adfuriInter");
    }

    public static void gameFeatWall() {
        record("gameFeatWall");
    }

    private static void record(String method, Object... args) {
        StringBuilder call = new StringBuilder(method);
        for (Object arg : args) {
            call.append('\u001f').append(arg == null ? "\0" : arg.toString());
        }
        calls.add(call.toString().getBytes(StandardCharsets.UTF_8));
    }
}
