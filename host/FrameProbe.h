#pragma once

// Tells a profiler loaded with the game (LD_PRELOAD) where each frame ends, which screen it showed and
// whether a fade to it was still running, so that it can count per frame what the program players run
// does. Without one it costs a null check.
//   extern "C" void skandor_frame_ended(unsigned frame, const char* screen, int fading);
class FrameProbe {
public:
    FrameProbe();
    void frameEnded(unsigned frame, const char* screen, bool fading) const
    {
        if (m_hook)
            m_hook(frame, screen, fading);
    }
    bool isListening() const { return m_hook != nullptr; }

private:
    void (*m_hook)(unsigned, const char*, int) = nullptr;
};
