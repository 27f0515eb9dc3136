/*
 * Works out layout numbers from the director's window and view. The two scale factors are kept in
 * statics once computed, with (0, 0) meaning not yet known, so a window that changes later is not
 * noticed until reset. The orientation is read afresh on each call.
 */
#include "Classes/Utils/GameViewHelper.h"

#include "engine/base/Log.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

engine::Vec2 GameViewHelper::s_bgScaleRate;
engine::Vec2 GameViewHelper::s_nativeScreenScale;

engine::Vec2 GameViewHelper::getBGScaleRate()
{
    if (s_bgScaleRate == engine::Vec2::ZERO) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // The base follows the window's own shape: a 360 × 640 window gives 360 / 320 = 1.125 and
        // 640 / 480 = 1.33.
        const engine::Size base = window.width < window.height ? engine::Size(320, 480) : engine::Size(480, 320);
        s_bgScaleRate = engine::Vec2(window.width / base.width, window.height / base.height);
    }
    return s_bgScaleRate;
}

float GameViewHelper::getAdHeight()
{
    return 50.0f;
}

bool GameViewHelper::isOrientationPortrait()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return visible.height > visible.width;
}

engine::Vec2 GameViewHelper::getNativeScreenScale()
{
    const engine::View* view = engine::Director::getInstance()->getView();
    // Without a device surface there is nothing to divide by; ask again once there is one.
    if (s_nativeScreenScale == engine::Vec2::ZERO && view && view->getFrameSize().width > 0 &&
        view->getFrameSize().height > 0) {
        const engine::Size frame = view->getFrameSize();
        engine::logDebug("native framesize = %f %f", frame.width, frame.height);
        const engine::Size visible = view->getVisibleSize();
        engine::logDebug("visible size = %f %f", visible.width, visible.height);
        // A surface 640 pixels wide that shows 320 points gives 0.5.
        s_nativeScreenScale = engine::Vec2(visible.width / frame.width, visible.height / frame.height);
    }
    return s_nativeScreenScale;
}

void GameViewHelper::changeLabelTTFFontSize(engine::Label* label, float size)
{
    if (!label)
        return;
    // Starts from the label's present style so that only the size changes; 17.9 becomes 17.
    engine::TextStyle style = label->getStyle();
    style.fontSize = float(int(size));
    label->setStyle(style);
}

void GameViewHelper::reset()
{
    // Zero sends the next getter call back to measuring.
    s_bgScaleRate = engine::Vec2::ZERO;
    s_nativeScreenScale = engine::Vec2::ZERO;
}
