#include "Classes/Utils/GameClock.h"

#include "GameFixture.h"

#include <ctime>

class GameClockTest : public GameFixture {
protected:
    void TearDown() override
    {
        GameClock::useRealClock();
        GameFixture::TearDown();
    }
};

TEST_F(GameClockTest, FixedStartAdvancesOneSecondPerSixtyFrames)
{
    stepFrames(7); // frames before the start do not count
    GameClock::startAt(1000);
    EXPECT_EQ(GameClock::now(), 1000);
    stepFrames(59);
    EXPECT_EQ(GameClock::now(), 1000);
    stepFrames(1);
    EXPECT_EQ(GameClock::now(), 1001);
    stepFrames(120);
    EXPECT_EQ(GameClock::now(), 1003);
}

TEST_F(GameClockTest, PausedFramesStillCount)
{
    // The director steps its frames while paused, so a pause does not replay the same seed.
    GameClock::startAt(50);
    director()->pause();
    stepFrames(60);
    director()->resume();
    EXPECT_EQ(GameClock::now(), 51);
}

TEST_F(GameClockTest, DirectorResetCountsFromTheNewStart)
{
    stepFrames(300);
    GameClock::startAt(10);
    director()->reset();
    stepFrames(60);
    EXPECT_EQ(GameClock::now(), 11);
}

TEST_F(GameClockTest, RealClockAgainAfterUseRealClock)
{
    GameClock::startAt(5);
    GameClock::useRealClock();
    EXPECT_NEAR(double(GameClock::now()), double(time(nullptr)), 2.0);
}
