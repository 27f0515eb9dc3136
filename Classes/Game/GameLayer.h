#pragma once

#include "Classes/Game/TouchDelegate.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace engine {
class LayerColor;
class Sprite;
} // namespace engine

class EnemySprite;
class InputLayer;
class LineSprite;
class NinjaSprite;

// The playfield of a run: scenery panels, the ten floors, the enemies and the fighter, scrolled down a
// quarter screen for every new highest floor. It builds the jump and spin buttons and the spike wall
// on the game scene, turns touches into commands, keeps the fighter running, checks for death every
// frame and plays the death before handing the end of the run to the game scene.
class GameLayer : public engine::Layer, public TouchDelegate
{
public:
    using Floors = std::vector<engine::RefPtr<LineSprite>>;
    using Enemies = std::vector<engine::RefPtr<EnemySprite>>;

    // Children of the playfield (each is also its draw order).
    enum Tag
    {
        kTagBackground = 1,
        kTagLine = 4,
        kTagEnemy = 5,
        kTagPlayer = 6,
        kTagEffect = 7,
        kTagInputLayer = 11,
    };
    // Children it adds to the game scene, which stay put while the playfield scrolls.
    enum SceneTag
    {
        kTagTogeWall = 9,
        kTagButton = 10,
    };

    static constexpr int kLineCount = 10;

    static GameLayer* create();
    ~GameLayer() override;
    bool init() override;
    void update(float dt) override;
    const char* getTypeName() const override { return "GameLayer"; }

    void changeTouchStatus(InputLayer::TouchStatus status) override;
    void changeTouchMoved(engine::Vec2 delta) override;
    void touchBegan(engine::Vec2 position) override;
    void touchMoved(engine::Vec2 position) override;
    void touchEnded(engine::Vec2 position) override;

    bool initGameComponent();
    void createController();
    // Starts the fighter's endless run along its floor, with footsteps.
    void updatePlayer(float dt);
    // The first tap: the fighter may move.
    void gameStart();
    void onButtonJumpTouched();
    void onButtonSpinTouched();
    // The fall off the screen that follows either death.
    void actionDie();
    void gameEnd();
    InputLayer* getInputLayer() const;

    // Scenery and floors.
    void initBackground();
    // Puts the lowest floor on top with the next number (maybe with an enemy) and lifts any panel
    // that has dropped below the screen.
    void updateLine();
    static int getIndexMinYOfArray(const Floors& floors);
    static float getMaxPosYOfAnArray(const Floors& floors);
    // Never less than 0.
    static int getMaxDataLineSprite(const Floors& floors);
    static int getMinDataLineSprite(const Floors& floors);
    // A rectangle of colour in the playfield, replacing any child with that tag.
    void showDebugView(engine::Rect rect, engine::Color4B color, int tag);
    void showDebugView(engine::Rect rect, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, int tag);

    // Enemies.
    void spawnAnEnemy(LineSprite* line, bool canChangeLine, float durationMove);
    // Seconds for one leg of an enemy's patrol on that floor.
    float randomDurationMove(LineSprite* line);

    // The run as it stands, for the scene, the summary and the tests.
    bool getIsDead() const { return m_isDead; }
    int getHighestLineData() const { return m_highestLineData; }
    const Floors& getLines() const { return m_lines; }
    const Enemies& getEnemies() const { return m_enemies; }
    NinjaSprite* getPlayer() const { return m_player; }
    engine::Sprite* getButtonJump() const { return m_buttonJump; }
    engine::Sprite* getButtonSpin() const { return m_buttonSpin; }
    engine::Sprite* getTogeWall() const { return m_togeWall; }
    // Which death ended the run, once one has begun.
    enum class Death { None, Spikes, Enemy };
    Death getDeath() const { return m_death; }
    // The floor numbered data, or null when it is not in the pool.
    LineSprite* getLineWithData(int data) const;

protected:
    GameLayer() = default;

private:
    void spikeDeath();
    void enemyDeath(EnemySprite* catcher);
    void applyEnemyRules(EnemySprite* enemy, float dt);
    void stopAllEnemies();
    bool hasEnemyOnLine(int data) const;
    void removeEnemiesOnLine(int data);
    // timeSpin: legs of d seconds between side switches, by the enemy's speed class.
    static float randomTimeSpin(float durationMove);

    bool m_isDead = false;
    Death m_death = Death::None;
    int m_highestLineData = 1;
    Floors m_lines;
    NinjaSprite* m_player = nullptr;
    Enemies m_enemies;
    engine::Sprite* m_togeWall = nullptr;
    engine::Sprite* m_buttonJump = nullptr;
    engine::Sprite* m_buttonSpin = nullptr;
    std::vector<engine::LayerColor*> m_backgrounds;
    engine::LayerColor* m_background1 = nullptr;
    engine::LayerColor* m_background2 = nullptr;
    engine::LayerColor* m_background3 = nullptr;
};
