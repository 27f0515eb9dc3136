#pragma once

#include "Classes/Screens/ModalLayer.h"

namespace engine {
class Menu;
}
class PauseDelegate;

// The dialog over a paused run: dims the playfield and offers back to the game, back to the title and
// more apps, reporting each to its delegate. It swallows every other touch.
class PauseLayer : public ModalLayer
{
public:
    // Children and menu items, found again by tag (each child's tag is also its draw order).
    enum Tag
    {
        kTagDimmer = 1,
        kTagPauseImage = 2,
        kTagBackGame = 3,
        kTagBackTitle = 4,
        kTagMoreApps = 5,
        kTagMenu = 6,
        kTagMoreAppsMenu = 7,
    };

    // The delegate may be null: the buttons then only close the screen or open the wall.
    static PauseLayer* create(PauseDelegate* delegate);
    bool initWithDelegate(PauseDelegate* delegate);
    const char* getTypeName() const override { return "PauseLayer"; }

    // Back to the game and back to the title report to the delegate and close the screen; more apps
    // reports, opens the wall and leaves the screen up.
    void restartTouched(engine::Ref* sender);
    void titleTouched(engine::Ref* sender);
    void moreAppsTouched(engine::Ref* sender);

    // The menu of the two main buttons, or null.
    engine::Menu* getMenu() const;
    PauseDelegate* getDelegate() const { return m_delegate; }

private:
    // Loads the title atlas, where the more-apps button's frame lives.
    PauseLayer();

    PauseDelegate* m_delegate = nullptr;
};
