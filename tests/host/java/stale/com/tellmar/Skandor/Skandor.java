package com.tellmar.Skandor;

/** A broken host build: it lacks gameFeatWall, and its showAID throws. */
public final class Skandor {
    private Skandor() {
    }

    public static void showAID() {
        throw new IllegalStateException("advertising service not ready");
    }
}
