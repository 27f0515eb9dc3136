/*
 * Gives a floor its picture and number, and places a figure's centre above or beneath it.
 */
#include "Classes/Game/LineSprite.h"

#include "engine/scene/SpriteFrame.h"

LineSprite* LineSprite::create()
{
    auto* line = new LineSprite();
    return engine::autoreleased(line, line->init());
}

bool LineSprite::init()
{
    if (!engine::Sprite::init())
        return false;
    setSpriteFrame(kFrameName);
    return true;
}

int LineSprite::getData() const
{
    return m_data;
}

void LineSprite::setData(int data)
{
    m_data = data;
}

// For a floor at y 200, 20 high, and a figure 60 high: 200 + 30 + 10 = 240.
float LineSprite::standingY(float height) const
{
    return getPositionY() + height / 2 + getContentSize().height / 2;
}

// With the same numbers, 200 - 30 = 170.
float LineSprite::hangingY(float height) const
{
    return getPositionY() - height / 2;
}
