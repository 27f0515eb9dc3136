#pragma once

// What the pause screen reports back to the scene it paused. Each button does nothing by default.
class PauseDelegate
{
public:
    virtual ~PauseDelegate() = default;

    virtual void restartTouched() {}
    virtual void titleTouched() {}
    virtual void moreAppsTouched() {}
};
