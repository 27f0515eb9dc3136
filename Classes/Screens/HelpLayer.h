#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Menu;
class Ref;
class Sprite;
} // namespace engine

// The instructions over the title screen: a full-window background that closes it when touched, and a
// row of pages one window apart, one shown at a time. With more than one page, arrows and a row of dots
// with a marker on the current page move between them.
class HelpLayer : public engine::Layer
{
public:
    // Children found again by tag; each is also its draw order.
    enum Tag
    {
        kTagBackMenu = 1,
        kTagPage = 2, // every page, the arrows, the dots and the marker
    };

    // The game's own pages.
    static HelpLayer* create();
    // Any list of atlas frames, one per page.
    static HelpLayer* createWithPages(const std::vector<std::string>& pageFrames);

    bool initWithPages(const std::vector<std::string>& pageFrames);
    const char* getTypeName() const override { return "HelpLayer"; }

    // Fades out and goes.
    void closeHelp(engine::Ref* sender);
    // Gives the title its icon advertisement back and goes.
    void removeHelp();
    void moveLeft(engine::Ref* sender);
    void moveRight(engine::Ref* sender);
    // The sender is a dot whose tag is its page.
    void moveByNavigation(engine::Ref* sender);
    // Slides the pages to that one; out of range or the current page does nothing.
    void moveHelpTo(int index);

    int getCurrentPage() const { return m_currentPage; }
    int getPageCount() const { return m_pageCount; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getPages() const { return m_pages; }
    engine::Sprite* getPageIndicator() const { return m_pageIndicator; }
    engine::Menu* getNavigationMenu() const { return m_navigationMenu; }

protected:
    HelpLayer() = default;

private:
    int m_currentPage = 0;
    int m_pageCount = 0;
    float m_moveDuration = 0.5f;
    bool m_showNavigation = true;
    bool m_showArrows = true;
    std::vector<engine::RefPtr<engine::Sprite>> m_pages;
    engine::Sprite* m_pageIndicator = nullptr;
    engine::Menu* m_navigationMenu = nullptr;
};
