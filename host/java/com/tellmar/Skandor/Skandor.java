package com.tellmar.Skandor;

import java.awt.Desktop;
import java.awt.GraphicsEnvironment;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.StringJoiner;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The desktop host of the game. The game's requests of the phone host (leaderboards, sharing,
 * advertising, web pages) arrive here as static calls; on a desktop each one a player makes with a
 * button prints a line with its arguments on standard error (the rest, the screens' advertising
 * placements and the score report, only with --verbose), and with --open-links web pages open in the
 * desktop's browser where there is one.
 */
public final class Skandor {
    // Share texts are Japanese: print UTF-8 whatever the locale says. Standard error, because standard
    // output may be carrying the run summary (--summary -).
    private static final PrintStream out =
            new PrintStream(new FileOutputStream(FileDescriptor.err), true, StandardCharsets.UTF_8);

    // How long an interrupted game may take to write its summary and settings before the VM stops it.
    private static final long QUIT_SECONDS = 10;
    private static final CountDownLatch gameEnded = new CountDownLatch(1);
    private static volatile int exitStatus = 1;

    private static final Set<String> PLAYERS_REQUESTS =
            Set.of("rankingLeaderBoard", "launchUrl", "tweet", "facebook", "adfuriWall", "gameFeatWall");
    private static volatile boolean verbose = false;
    private static volatile boolean openLinks = false;

    private Skandor() {
    }

    public static void main(String[] args) {
        try {
            System.loadLibrary("skandor_native");
        } catch (UnsatisfiedLinkError e) {
            System.err.println("Cannot load the game's native library skandor_native (java.library.path="
                    + System.getProperty("java.library.path") + "): " + e.getMessage());
            System.exit(1);
        }
        List<String> options = Arrays.asList(args);
        verbose = options.contains("--verbose");
        openLinks = options.contains("--open-links");
        Runtime.getRuntime().addShutdownHook(new Thread(Skandor::endTheGame, "skandor-shutdown"));
        exitStatus = nativeMain(args);
        gameEnded.countDown();
        System.exit(exitStatus);
    }

    // The VM shuts down when the game returns, or when an interrupt or termination signal reaches it while
    // the game runs: the game then ends as when its window closes, and the VM leaves with its status.
    private static void endTheGame() {
        if (gameEnded.getCount() > 0) {
            nativeQuit();
            try {
                if (!gameEnded.await(QUIT_SECONDS, TimeUnit.SECONDS)) {
                    out.println("host: the game did not end within " + QUIT_SECONDS + " s of the request; stopping it");
                }
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        Runtime.getRuntime().halt(exitStatus);
    }

    private static native int nativeMain(String[] args);

    private static native void nativeQuit();

    public static void rankingLeaderBoard(int board) {
        request("rankingLeaderBoard", board);
    }

    public static void rankingReportScore(int score, int board) {
        request("rankingReportScore", score, board);
    }

    public static void launchUrl(String url) {
        request("launchUrl", url);
        browse(url);
    }

    public static void tweet(String text) {
        request("tweet", text);
        browse(addressIn(text));
    }

    public static void facebook(String text) {
        request("facebook", text);
        browse(addressIn(text));
    }

    public static void showAID() {
        request("showAID");
    }

    public static void adfuriBanner() {
        request("adfuriBanner");
    }

    public static void adfuriTopBanner() {
        request("adfuriTopBanner");
    }

    public static void adfuriTopBannerHidden() {
        request("adfuriTopBannerHidden");
    }

    public static void adfuriTitleIcon() {
        request("adfuriTitleIcon");
    }

    public static void removeAdfuriTitleIcon() {
        request("removeAdfuriTitleIcon");
    }

    public static void adfuriResultIcon() {
        request("adfuriResultIcon");
    }

    public static void removeAdfuriResultIcon() {
        request("removeAdfuriResultIcon");
    }

    public static void adfuriWall() {
        request("adfuriWall");
    }

    public static void adfuriInter() {
        request("adfuriInter");
    }

    public static void gameFeatWall() {
        request("gameFeatWall");
    }

    // A share text ends with the game page's address.
    private static String addressIn(String text) {
        if (text == null) {
            return null;
        }
        int at = Math.max(text.lastIndexOf("https://"), text.lastIndexOf("http://"));
        return at < 0 ? null : text.substring(at).split("\\s", 2)[0];
    }

    // Only web addresses open: a share text and the game page's address are anyone's to set.
    private static void browse(String address) {
        if (!openLinks || address == null || !(address.startsWith("https://") || address.startsWith("http://"))
                || GraphicsEnvironment.isHeadless() || !Desktop.isDesktopSupported()
                || !Desktop.getDesktop().isSupported(Desktop.Action.BROWSE)) {
            return;
        }
        try {
            Desktop.getDesktop().browse(new URI(address));
        } catch (Exception e) {
            out.println("host: cannot open " + printable(address) + ": "
                    + printable(String.valueOf(e.getMessage())));
        }
    }

    private static void request(String method, Object... args) {
        if (!verbose && !PLAYERS_REQUESTS.contains(method)) {
            return;
        }
        StringJoiner line = new StringJoiner(", ", "host: " + method + "(", ")");
        for (Object arg : args) {
            line.add(arg instanceof String ? "\"" + printable((String) arg) + "\"" : String.valueOf(arg));
        }
        out.println(line);
    }

    // A text from the game (a share text holds the player's settings) as a line may quote it: control
    // characters, escape sequences among them, and the backslash as their UTF-8 bytes in \xNN, as the
    // game's own messages quote outside text; all other text stays.
    private static String printable(String text) {
        StringBuilder printed = new StringBuilder(text.length());
        text.codePoints().forEach(c -> {
            if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == '\\') {
                for (byte b : new String(Character.toChars(c)).getBytes(StandardCharsets.UTF_8)) {
                    printed.append(String.format("\\x%02x", b & 0xff));
                }
            } else {
                printed.appendCodePoint(c);
            }
        });
        return printed.toString();
    }
}
