#pragma once

#include "Classes/GameMode.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Ref;
class Scene;
class Sprite;
} // namespace engine

// The screen after every run: the floors climbed, the new-record badge with its shower, the mode's
// three best scores, sharing, and the ways on: retry, back to the title, the offer wall.
class ClearLayer : public engine::Layer
{
public:
    // Children found again by tag; each is also its draw order.
    enum Tag
    {
        kTagBackground = 1,
        kTagDetailBack = 4,
        kTagSmallBack = 5,
        kTagScoreBlock = 9,
        kTagScoreNumber = 10, // inside the score block
        kTagScoreUnit = 11,   // inside the score block
        kTagRankingTitle = 16,
        kTagRankingRow1 = 18, // rows 2 and 3 follow; both labels of a row carry its tag
        kTagNewRecord = 21,
        kTagMoreAppsItem = 22, // inside the title menu
        kTagTitleMenu = 23,
        kTagRetryMenu = 24,
        kTagShareMenu = 28, // the tweet and the share menu both
        kTagParticle = 30,
    };

    // A new engine scene holding a new result screen for that run.
    static engine::Scene* sceneWithResult(GameMode mode, long long score);
    static ClearLayer* createWithResult(GameMode mode, long long score);

    ~ClearLayer() override;
    bool initWithResult(GameMode mode, long long score);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Any key (a phone has only the back key) ends the game.
    void onKeyReleased(engine::KeyCode key) override;
    const char* getTypeName() const override { return "ClearLayer"; }

    void twitterTouched(engine::Ref* sender);
    void facebookTouched(engine::Ref* sender);
    void moreAppsTouched(engine::Ref* sender);
    void titleTouched(engine::Ref* sender);
    void retryTouched(engine::Ref* sender);

    virtual GameMode getGameMode() const { return m_gameMode; }
    virtual bool getIsPortrait() const { return m_isPortrait; }
    virtual long long getScorePoint() const { return m_scorePoint; }
    virtual void setScorePoint(long long score) { m_scorePoint = score; }
    virtual engine::Label* getScoreLabel() const { return m_scoreLabel; }
    virtual engine::Label* getScorePtLabel() const { return m_scorePtLabel; }
    virtual engine::Label* getBestLabel() const { return m_bestLabel; }
    virtual engine::Label* getBestPtLabel() const { return m_bestPtLabel; }
    virtual engine::Label* getRankingTitleLabel() const { return m_rankingTitleLabel; }
    virtual engine::Sprite* getNewRecord() const { return m_newRecord; }

protected:
    ClearLayer();

private:
    void initPortraitLayout();
    // The score number and its unit side by side, centred, the block's bottom at y.
    void setScoreLabel(float y);
    // Retry under the detail panel, then title and more apps side by side.
    void setBasicMenuPortrait();
    void particleEnding();
    // Sends the share text with this run's score.
    void shareScore(void (*send)(const char*));
    // Drops the result screen's advertising and music, then fades to the scene made next.
    void leaveFor(engine::Scene* (*makeNext)());

    GameMode m_gameMode = GameMode::Normal;
    bool m_isPortrait = true;
    long long m_scorePoint = 0;
    engine::Label* m_scoreLabel = nullptr;
    engine::Label* m_scorePtLabel = nullptr;
    engine::Label* m_bestLabel = nullptr;
    engine::Label* m_bestPtLabel = nullptr;
    engine::Label* m_rankingTitleLabel = nullptr;
    engine::Sprite* m_newRecord = nullptr;
    engine::Size m_winSize;
    engine::Vec2 m_centerPoint;
    int m_targetPlatform = 0;
};
