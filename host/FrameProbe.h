#pragma once

// Tells a profiler loaded with the game (LD_PRELOAD) where each frame ends and which screen it showed,
// so that it can count per frame what the program players run does. Without one it costs a null check.
//   extern "C" void skandor_frame_ended(unsigned frame, const char* screen);
class FrameProbe {
public:
    FrameProbe();
    void frameEnded(unsigned frame, const char* screen) const
    {
        if (m_hook)
            m_hook(frame, screen);
    }
    bool isListening() const { return m_hook != nullptr; }

private:
    void (*m_hook)(unsigned, const char*) = nullptr;
};
