#pragma once

#include "Classes/GameMode.h"
#include "Classes/PauseDelegate.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Label;
class Menu;
class Ref;
class Scene;
} // namespace engine

class GameLayer;
class InputLayer;

// The frame around one run: its mode and score, the score box and pause button over the playfield,
// the tap-to-start prompt, pausing, and the hand-over to the result screen once the fighter has died.
// Only one exists at a time; the rest of the game reaches it through sharedGameScene().
class GameScene : public engine::Layer, public PauseDelegate
{
public:
    // Children found again by tag (each is also its draw order).
    enum Tag
    {
        kTagGameLayer = 1,
        kTagScoreBox = 6,
        kTagScoreLabel = 7,
        kTagPauseMenu = 10,
        kTagDimmer = 11,
        kTagTapToStart = 200,
        kTagHelp = 302,
        kTagPauseLayer = 303,
    };

    // The current scene, or null.
    static GameScene* sharedGameScene();
    // A new engine scene holding a new game scene.
    static engine::Scene* sceneWithGameMode(GameMode mode);
    static GameScene* createWithGameMode(GameMode mode);

    // Ranks 1 (the highest) to 3 of a mode's table; other modes read 0 and ignore writes.
    static long long getBestPoint(GameMode mode, int rank);
    static void setBestPoint(GameMode mode, int rank, long long score);

    // Item records by mode; no screen uses them yet.
    static int getItemCount(GameMode mode, int index);
    static void setItemCount(GameMode mode, int index, int count);
    static bool getItemVisibled(GameMode mode, int index);
    static void setItemVisibled(GameMode mode, int index, bool visible);
    static int getNextItemIndex(GameMode mode);
    static void setNextItemIndex(GameMode mode, int index);

    // "_sp" for premium, empty otherwise; base + suffix + ".png" (empty for a null base).
    static std::string getResourceSuffix(GameMode mode);
    static std::string getResourceName(GameMode mode, const char* base);
    std::string getResourceName(const char* base) const;

    ~GameScene() override;
    bool initWithGameMode(GameMode mode);
    void onEnter() override;
    const char* getTypeName() const override { return "GameScene"; }

    // The first tap: drops the prompt and sets the fighter running.
    void gameStart();
    // Raises the score to value when it is higher.
    void updateScore(long long value);
    // Adds to the score once the run has started.
    void addScore(long long points);
    // The fighter's death has been shown: the result follows two seconds later. Only the first call counts.
    void gameEnd(bool cleared);
    // Lays the pause screen over the run (once) and freezes everything.
    void pauseGame();

    GameLayer* getGameLayer() const;
    engine::Label* getScoreLabel() const;
    engine::Menu* getPauseMenu() const;
    // The playfield's input layer, or null without a playfield.
    InputLayer* getInputLayer() const;

    virtual GameMode getGameMode() const;
    void restartTouched() override;
    void titleTouched() override;
    void moreAppsTouched() override;
    virtual long long getScore() const;
    virtual void setScore(long long score);
    virtual bool getIsGameStart() const;
    virtual void setIsGameStart(bool started);
    virtual bool getIsGameOver() const;
    virtual void setIsGameOver(bool over);

protected:
    GameScene() = default;

private:
    void gameTapStart();
    void pauseTouched(engine::Ref* sender);
    void gameClear();
    void refreshScoreLabel();
    void insertBestScore();

    GameMode m_gameMode = GameMode::Normal;
    long long m_score = 0;
    bool m_isGameStart = false;
    bool m_isGameOver = false;
};
