// A finger whose end was lost (the game sent to the background mid-press, two inputs on one finger)
// begins again: the menu that held it hears it cancelled and takes the new press. It used to wait for
// the lost end for ever, and the pause screen took no touch again.
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessDirector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LostTouchTest, AFingerThatBeginsAgainCancelsItsLostPressAndPressesAfresh)
{
    HeadlessDirector headless(Size(640, 960), Size(320, 480), 2);
    headless.attach();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    int pressed = 0;
    MenuItem* button = MenuItem::create([&pressed](Ref*) { ++pressed; });
    button->setContentSize(Size(100, 40));
    button->setPosition(Vec2(160, 240));
    Menu* menu = Menu::create({button});
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);
    headless.stepFrames(1, 0);

    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(0, Vec2(160, 240));
    EXPECT_TRUE(button->isSelected());
    input->dispatchTouchBegan(0, Vec2(20, 20)); // the end of the first press never came
    EXPECT_FALSE(button->isSelected());
    input->dispatchTouchEnded(0, Vec2(20, 20));
    EXPECT_EQ(pressed, 0);

    input->dispatchTouchBegan(0, Vec2(160, 240));
    input->dispatchTouchEnded(0, Vec2(160, 240));
    EXPECT_EQ(pressed, 1);
    headless.detach();
}
