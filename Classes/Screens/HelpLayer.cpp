/*
 * Builds the help screen once in initWithPages, then works by running actions on what was built.
 * The arrows and dots end in moveHelpTo, which slides the pages, updates m_currentPage and sends
 * the marker to the matching dot. Page indices, dot tags and m_currentPage share one zero-based
 * numbering. A touch on the background goes through closeHelp, whose fades end in removeHelp,
 * where the layer leaves its parent.
 */
#include "Classes/Screens/HelpLayer.h"

#include "Classes/Native/NativeInterface.h"
#include "Classes/Screens/ScreenButton.h"
#include "Classes/Utils/GameViewHelper.h"
#include "Classes/Utils/VisibleRect.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

// The game's instructions fit on one page.
const std::vector<std::string> kHelpPages = {"help_help.png"};

constexpr const char* kDotFrame = "help_point.png";

} // namespace

HelpLayer* HelpLayer::create()
{
    return createWithPages(kHelpPages);
}

HelpLayer* HelpLayer::createWithPages(const std::vector<std::string>& pageFrames)
{
    auto* layer = new HelpLayer();
    return engine::autoreleased(layer, layer->initWithPages(pageFrames));
}

bool HelpLayer::initWithPages(const std::vector<std::string>& pageFrames)
{
    if (!engine::Layer::init())
        return false;
    const engine::Vec2 c = VisibleRect::center();
    const engine::Vec2 bgScale = GameViewHelper::getBGScaleRate();
    const float pageWidth = VisibleRect::getVisibleRect().size.width;

    // The whole background is the close button, and it does not change when pressed.
    if (MenuItemSpriteFrame* back = MenuItemSpriteFrame::create("help_back.png", "help_back.png",
                                                                [this](engine::Ref* sender) { closeHelp(sender); })) {
        // Scaled on each axis separately, so the background may stretch to fill the window; the
        // pages below do not.
        back->setScaleX(bgScale.x);
        back->setScaleY(bgScale.y);
        engine::Menu* menu = engine::Menu::create({back});
        menu->setPosition(c);
        addChild(menu, kTagBackMenu, kTagBackMenu);
    }

    m_currentPage = 0;
    m_moveDuration = 0.5f;
    m_showNavigation = true;
    m_showArrows = true;
    m_pageCount = int(pageFrames.size());

    // The first page's box, taken once that page is placed and scaled, because the arrows and dots
    // are laid out against it.
    engine::Rect firstPage;
    for (int i = 0; i < m_pageCount; ++i) {
        engine::Sprite* page = engine::Sprite::createWithSpriteFrameName(pageFrames[size_t(i)]);
        if (!page)
            page = engine::Sprite::create(); // an unknown frame keeps its place in the row
        // Page i starts i window widths right of the centre: in a window 640 wide centred at 320,
        // the pages stand at 320, 960, 1600 and so on.
        page->setPosition(c.x + float(i) * pageWidth, c.y);
        // The smaller of the two rates on both axes keeps the page's proportions: rates of 1.2 and
        // 1.0 give 1.0.
        page->setScale(std::min(bgScale.x, bgScale.y));
        addChild(page, kTagPage, kTagPage);
        // Kept in a list as well, because the arrows, dots and marker share the pages' tag and a
        // search by tag could not tell them apart.
        m_pages.emplace_back(page);
        if (i == 0)
            firstPage = page->getBoundingBox();
    }
    // With one page or none, the navigation menu and marker stay null, and moveHelpTo turns down
    // every index it could be given.
    if (m_pageCount <= 1)
        return true;

    if (m_showArrows) {
        MenuItemSpriteFrame* left = ScreenButton::create("help_btn_left.png", this, &HelpLayer::moveLeft);
        MenuItemSpriteFrame* right = ScreenButton::create("help_btn_right.png", this, &HelpLayer::moveRight);
        for (MenuItemSpriteFrame* arrow : {left, right})
            if (arrow)
                arrow->setTag(kTagPage);
        // Two equally wide arrows then have their centres on the page's left and right edges.
        const float leftWidth = left ? left->getBoundingBox().size.width : 0;
        engine::Menu* arrows = engine::Menu::create({left, right});
        // The padding is the gap between the arrows' inner edges. For a page 600 wide and arrows
        // 80 wide it is 520, which puts the centres 600 apart, 300 to each side of the middle.
        arrows->alignItemsHorizontallyWithPadding(firstPage.size.width - leftWidth);
        arrows->setPosition(c);
        addChild(arrows, kTagPage, kTagPage);
    }
    if (m_showNavigation) {
        m_navigationMenu = engine::Menu::create();
        for (int i = 0; i < m_pageCount; ++i) {
            MenuItemSpriteFrame* dot = ScreenButton::create(kDotFrame, this, &HelpLayer::moveByNavigation);
            if (!dot)
                continue;
            dot->setColor(engine::Color3B::GRAY);
            // The tag is the page index, read by moveByNavigation and searched for by moveHelpTo.
            // A dot that could not be made leaves the other dots' numbers unchanged.
            dot->setTag(i);
            m_navigationMenu->addChild(dot);
        }
        m_navigationMenu->alignItemsHorizontallyWithPadding(0);
        const engine::Node* firstDot = m_navigationMenu->getChildByTag(0);
        // Half of this height lowers the row so that the dots' top edge meets the page: with the
        // page's bottom at 100 and dots 20 high, their centres lie at 90.
        const float dotHeight = firstDot ? firstDot->getBoundingBox().size.height : 0;
        // The dots sit centred just under the page's bottom edge.
        m_navigationMenu->setPosition(firstPage.getMidX(), firstPage.getMinY() - dotHeight / 2);
        addChild(m_navigationMenu, kTagPage, kTagPage);

        // The marker is the same image as the dots but untinted, so it stands out against their
        // grey. It is added after them to be drawn on top.
        m_pageIndicator = engine::Sprite::createWithSpriteFrameName(kDotFrame);
        if (!m_pageIndicator)
            m_pageIndicator = engine::Sprite::create();
        // A dot's position is relative to its menu, while the marker is a child of the layer, so
        // the menu's position has to be added.
        m_pageIndicator->setPosition(m_navigationMenu->getPosition() + (firstDot ? firstDot->getPosition() : engine::Vec2()));
        addChild(m_pageIndicator, kTagPage, kTagPage);
    }
    return true;
}

void HelpLayer::closeHelp(engine::Ref*)
{
    // Takes 0.3 seconds against the page's 0.2, so this callback does the removal when there is no
    // page to fade.
    if (engine::Node* back = getChildByTag(kTagBackMenu))
        back->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f),
                                                 engine::CallFunc::create([this] { removeHelp(); })));
    // The first page fades quicker; its end takes the whole screen away, fades still running and all.
    if (engine::Node* page = getChildByTag(kTagPage))
        page->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f),
                                                 engine::CallFunc::create([this] { removeHelp(); })));
}

void HelpLayer::removeHelp()
{
    NativeInterface::adfuriTitleIcon();
    // Must stay the last step: leaving the parent can release the layer, after which its members
    // may not be touched.
    removeFromParent();
}

void HelpLayer::moveLeft(engine::Ref*)
{
    moveHelpTo(m_currentPage - 1);
}

void HelpLayer::moveRight(engine::Ref*)
{
    moveHelpTo(m_currentPage + 1);
}

void HelpLayer::moveByNavigation(engine::Ref* sender)
{
    // A sender that is null or not a node is ignored.
    if (const auto* dot = dynamic_cast<const engine::Node*>(sender))
        moveHelpTo(dot->getTag());
}

void HelpLayer::moveHelpTo(int index)
{
    // The arrows rely on this check at both ends of the row: there is no wrapping from the last
    // page to the first.
    if (index == m_currentPage || index < 0 || index >= m_pageCount)
        return;
    // Relative moves, so a change made while another is under way adds up to whole pages.
    const float pageWidth = VisibleRect::getVisibleRect().size.width;
    // The distance depends on the old m_currentPage, so that is updated only afterwards. Going
    // from page 0 to page 2 in a window 640 wide moves the pages by -1280, which brings page 2
    // from 1600 to 320.
    for (const engine::RefPtr<engine::Sprite>& page : m_pages)
        page->runAction(engine::MoveBy::create(m_moveDuration, engine::Vec2(pageWidth * float(m_currentPage - index), 0)));
    m_currentPage = index;
    if (m_showNavigation && m_navigationMenu && m_pageIndicator) {
        const engine::Node* dot = m_navigationMenu->getChildByTag(m_currentPage);
        // Unlike the pages, the marker moves to an absolute place, so an earlier move still
        // running would pull against the new one and is stopped first.
        m_pageIndicator->stopAllActions();
        m_pageIndicator->runAction(engine::MoveTo::create(
            m_moveDuration, m_navigationMenu->getPosition() + (dot ? dot->getPosition() : engine::Vec2())));
    }
}
