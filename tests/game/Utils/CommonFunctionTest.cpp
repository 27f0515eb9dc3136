/*
 * Exercises the CommonFunction helpers for timer text, the release date, angles, shuffling and
 * frame swaps. The first four groups run as plain tests, while the frame swaps use a fixture with
 * a loaded atlas, because a swap is an action that shows only once the scene is stepped. The date
 * case changes the time zone of the whole process and puts it back at its end.
 */
#include "Classes/Utils/CommonFunction.h"
#include "engine/base/AutoreleasePool.h"

#include "GameFixture.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>

class CommonFunctionTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        loadAtlas(kAtlas);
    }

    static constexpr const char* kAtlas = "main_gameimage_pnt.plist";
};

TEST(CommonFunctionTimerTest, SecondsAndHundredths)
{
    // Seconds are not split into minutes: 125.75 gives 125:75. Both parts are padded to two
    // digits, so 9.05 gives 09:05.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "00:00"}, {5.25f, "05:25"}, {125.75f, "125:75"}, {9.05f, "09:05"}, {59.99f, "59:99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonFunction::getFormatTimerString(c.seconds), c.text) << c.seconds;
}

TEST(CommonFunctionReleaseDateTest, MidnightOfTheReleaseDayInTheLocalZone)
{
    const char* saved = std::getenv("TZ");
    // Copied before the first setenv, which may invalidate the pointer from getenv. An unset TZ is
    // kept apart from an empty one, as the two are restored differently.
    const std::optional<std::string> savedZone = saved ? std::optional<std::string>(saved) : std::nullopt;
    // POSIX zone strings count hours west of UTC, so JST-9 lies nine hours ahead and its midnight
    // comes 9 × 3600 s earlier.
    const struct {
        const char* zone;
        int time;
    } cases[] = {
        {"UTC0", 1378684800},
        {"JST-9", 1378684800 - 9 * 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1378684800 - 2 * 3600}, // summer time in September
    };
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        // Has the C library take up the changed TZ.
        tzset();
        EXPECT_EQ(CommonFunction::getEntryReleaseDate(), c.time) << c.zone;
    }
    // Later tests in this process must see the zone it started with.
    if (savedZone)
        setenv("TZ", savedZone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(CommonFunctionAngleTest, DegreesClockwiseFromStraightUp)
{
    const engine::Vec2 a(10, 20);
    // Offsets from a decide the angle: (30, 0) points right and gives 90, (-15, 0) points left and
    // gives -90. Straight down is 180, not -180.
    const struct {
        engine::Vec2 b;
        float degrees;
    } cases[] = {
        {{10, 50}, 0}, {{40, 20}, 90}, {{-5, 20}, -90}, {{10, -1}, 180}, {{13, 23}, 45},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CommonFunction::getAngle(a, c.b), c.degrees, 1e-4) << c.b.x << "," << c.b.y;
}

TEST(CommonFunctionShuffleTest, ObjectsAreShuffledByTheSeededGameplayGenerator)
{
    // nodes holds the references; objects is the list of bare pointers that gets shuffled.
    std::vector<engine::RefPtr<engine::Node>> nodes;
    std::vector<engine::Ref*> objects;
    for (int i = 0; i < 6; ++i) {
        nodes.emplace_back(engine::Node::create());
        objects.push_back(nodes.back().get());
    }
    engine::AutoreleasePool::getInstance().clear(); // no frame runs here: the test holds the only references
    // Shuffles a fresh copy in the original order, so the result depends on the seed alone.
    const auto shuffledWithSeed = [&](long seed) {
        std::vector<engine::Ref*> copy = objects;
        srand48(seed);
        CommonFunction::randomizedArray(&copy);
        return copy;
    };

    std::map<std::vector<engine::Ref*>, int> orders;
    // Six objects have 720 orders, so 50 seeds should seldom meet in the same one. Each seed runs
    // twice to show that it repeats its order.
    for (long seed = 0; seed < 50; ++seed) {
        const std::vector<engine::Ref*> shuffled = shuffledWithSeed(seed);
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), objects.begin()));
        EXPECT_EQ(shuffledWithSeed(seed), shuffled);
        ++orders[shuffled];
    }
    EXPECT_GT(orders.size(), 40u);
    // A null array must be tolerated; the call only has to return.
    CommonFunction::randomizedArray(static_cast<std::vector<engine::Ref*>*>(nullptr));
}

TEST_F(CommonFunctionTest, FrameSwapShowsFromTheNextStep)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("main_player_run_1.png");
    runScene()->addChild(sprite);

    CommonFunction::setNodeFrameName(sprite, "main_player_jump_2.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "main_player_run_1.png");
    stepFrames(1);
    EXPECT_EQ(sprite->getSpriteFrameName(), "main_player_jump_2.png");
    stepFrames(2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getSpriteFrameName(), "main_player_jump_2.png");

    // An unknown frame, a null name and a null node each start no action, so the sprite keeps its
    // picture.
    CommonFunction::setNodeFrameName(sprite, "main_no_such_frame.png");
    CommonFunction::setNodeFrameName(sprite, nullptr);
    CommonFunction::setNodeFrameName(static_cast<engine::Node*>(nullptr), "main_pause.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(CommonFunctionTest, FrameSwapOnAMenuItemChangesEachOfItsImages)
{
    // Each state of the button has its own sprite, so a swap that reached only one would bring the
    // old picture back in the other state.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("main_btn_jump.png");
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName("main_btn_jump.png");
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected);
    runScene()->addChild(item);

    CommonFunction::setNodeFrameName(item, "main_btn_spin.png");
    stepFrames(1);
    EXPECT_EQ(normal->getSpriteFrameName(), "main_btn_spin.png");
    EXPECT_EQ(selected->getSpriteFrameName(), "main_btn_spin.png");
}
