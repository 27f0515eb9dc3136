#pragma once

#include "GameFixture.h"

#include "Classes/Game/LineSprite.h"
#include "engine/scene/Layer.h"

#include <cstdlib>
#include <functional>
#include <vector>

// A bare playfield on the headless director: the main atlas loaded, a layer on the stage and the ten
// floors stacked as a run stacks them, with no fighter, enemies or controls of the game's own.
class PlayfieldFixture : public GameFixture {
protected:
    static constexpr const char* kAtlas = "main_gameimage_pnt.plist";
    static constexpr long kSeed = 7;

    void SetUp() override
    {
        GameFixture::SetUp();
        loadAtlas(kAtlas);
        srand48(kSeed);
        m_playfield = engine::Layer::create();
        runScene()->addChild(m_playfield);
        for (int i = 0; i < 10; ++i) {
            LineSprite* line = LineSprite::create();
            line->setPosition(W() / 2, 0.3f * H() + float(i) * H() / 4);
            line->setData(i);
            m_playfield->addChild(line, 4, 4);
            m_lines.push_back(line);
        }
        stepFrames(1);
    }

    void TearDown() override
    {
        director()->reset();
        GameFixture::TearDown();
    }

    // Steps frames until done() holds, at most limit of them; the number stepped, or -1 if it never did.
    int stepUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            stepFrames(1);
            if (done())
                return frame;
        }
        return -1;
    }

    // The frame count of a duration, as the director's 60 frames a second step it.
    static int framesOf(float seconds) { return int(seconds * 60 + 0.999f); }

    LineSprite* line(int i) const { return m_lines.at(size_t(i)); }
    static float W() { return director()->getVisibleSize().width; }
    static float H() { return director()->getVisibleSize().height; }

    engine::Layer* m_playfield = nullptr;
    std::vector<LineSprite*> m_lines;
};
