#pragma once

// The game's start hook: called once when the native library starts, before the application runs.
void startNativeGame();
