#include "Classes/Utils/GameClock.h"

#include "engine/scene/Director.h"

namespace {

constexpr unsigned kFramesPerSecond = 60;

bool s_fixed = false;
time_t s_startSeconds = 0;
unsigned s_startFrame = 0;

} // namespace

time_t GameClock::now()
{
    if (!s_fixed)
        return time(nullptr);
    const unsigned frames = engine::Director::getInstance()->getTotalFrames();
    // A director reset starts counting afresh: those frames are all we know to have passed.
    const unsigned stepped = frames >= s_startFrame ? frames - s_startFrame : frames;
    return s_startSeconds + time_t(stepped / kFramesPerSecond);
}

void GameClock::startAt(time_t seconds)
{
    s_fixed = true;
    s_startSeconds = seconds;
    s_startFrame = engine::Director::getInstance()->getTotalFrames();
}

void GameClock::useRealClock()
{
    s_fixed = false;
}
