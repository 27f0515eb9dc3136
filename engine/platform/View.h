#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

// The device surface and the mapping from design points to its pixels. Only the fixed-width policy
// exists: scale = frame width ÷ design width, the same vertically, visible height = ceil(frame h ÷ scale).
// The director holds a reference to the view it shows, so a created view needs no other owner.
class View : public Ref {
public:
    static View* create(const std::string& title = "", Size frameSize = Size(640, 960));
    // A view owned by its maker (a member or a static), which keeps it alive for as long as it is shown.
    explicit View(const std::string& title = "", Size frameSize = Size(640, 960));

    const std::string& getTitle() const { return m_title; }
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return m_designSize; }
    Size getVisibleSize() const { return m_visibleSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), m_visibleSize); }
    // Device pixels per design point.
    float getScale() const { return m_scale; }
    Vec2 pixelToDesign(Vec2 pixelTopLeftOrigin) const;

private:
    void update();

    std::string m_title;
    Size m_frameSize;
    Size m_designSize;
    Size m_visibleSize;
    float m_scale = 1;
};

} // namespace engine
