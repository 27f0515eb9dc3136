#pragma once

#include "Classes/GameMode.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Ref;
class Scene;
} // namespace engine

// The first screen and the one the pause and result screens return to: the layered background, the
// breathing logo, the best normal-mode score, start and leaderboard, the two offer walls (the maker's
// one wearing a "new" badge until visited), the sound switch, sharing and help.
class TitleLayer : public engine::Layer
{
public:
    // Children found again by tag; each is also its draw order.
    enum Tag
    {
        kTagBackground = 1,
        kTagScenery2 = 2,
        kTagScenery3 = 3,
        kTagGround = 4,
        kTagScenery4 = 6,
        kTagLogo = 7,
        kTagMainMenu = 8,
        kTagMoreAppsMenu = 9,
        kTagIconMenu = 12,
        kTagNewBadge = 24,
        kTagBestLabel = 27,
        kTagHelp = 29,
    };
    // Items, found by tag inside their menu. Tweet and share share a tag.
    enum ItemTag
    {
        kTagStartItem = 15,
        kTagRankingItem = 16,
        kTagMoreAppsItem = 18,
        kTagVostrelItem = 19,
        kTagSoundItem = 20,
        kTagTwitterItem = 21,
        kTagFacebookItem = 21,
        kTagHelpItem = 23,
    };

    // A new engine scene holding a new title screen.
    static engine::Scene* scene();
    static TitleLayer* create();

    ~TitleLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // The back key ends the game.
    void onKeyReleased(engine::KeyCode key) override;
    const char* getTypeName() const override { return "TitleLayer"; }

    void startTouched(engine::Ref* sender);
    void rankingTouched(engine::Ref* sender);
    void moreAppsTouched(engine::Ref* sender);
    void vostrelMoreAppsTouched(engine::Ref* sender);
    void soundTouched(engine::Ref* sender);
    void helpTouched(engine::Ref* sender);
    void twitterTouched(engine::Ref* sender);
    void facebookTouched(engine::Ref* sender);

    void gameStart();
    // Fades to a new run of that mode.
    void gameStart(GameMode mode);

    engine::Label* getBestLabel() const;
    // Puts the "new" badge on the maker's button when its wall has not been visited lately.
    void setNewBadge();
    void setTitleMenusEnabled(bool enabled);
    // Shows every hidden icon of the top row; hiding is left to whoever hid them.
    void allUpperIconMenuVisible(bool visible);

protected:
    TitleLayer();

private:
    void initPortraitLayout();
    // Sends the share text with the normal-mode best.
    void shareBest(void (*send)(const char*));

    bool m_isPortrait = true;
    engine::Size m_winSize;
    engine::Vec2 m_centerPoint;
    int m_targetPlatform = 0;
    engine::Vec2 m_bestLabelPosition;
};
