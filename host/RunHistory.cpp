#include "host/RunHistory.h"

#include "Classes/Game/GameLayer.h"
#include "Classes/GameScene.h"

void RunHistory::afterFrame()
{
    GameScene* scene = GameScene::sharedGameScene();
    const GameLayer* field = scene ? scene->getGameLayer() : nullptr;
    if (!field) {
        m_noted = nullptr; // between runs: the next playfield may take the last one's place in memory
        return;
    }
    if (field == m_noted || field->getDeath() == GameLayer::Death::None)
        return;
    m_noted = field;
    // The score is final: a death stops the fighter before any landing can score again.
    m_runs.push_back({scene->getScore(), field->getDeath() == GameLayer::Death::Spikes ? "spike" : "enemy"});
}
