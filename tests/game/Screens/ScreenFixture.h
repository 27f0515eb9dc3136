#pragma once

#include "RunFixture.h"

#include "Classes/Native/NativeInterface.h"
#include "Classes/Utils/GameViewHelper.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

// The run fixture plus what the screens need read back: the host calls and sounds of this test only,
// the screen on the stage, and presses on a button wherever it is drawn.
class ScreenFixture : public RunFixture {
protected:
    // The length of one screen-to-screen fade, in frames, and one frame more for the hand-over.
    static constexpr int kFadeFrames = 48 + 1;

    void SetUp() override
    {
        RunFixture::SetUp();
        GameViewHelper::reset();
        m_hostMark = NativeInterface::recordedCalls().size();
    }

    void TearDown() override
    {
        RunFixture::TearDown();
        GameViewHelper::reset();
    }

    // Shows scene at once (no fade) and returns its screen layer.
    template <typename T>
    T* show(engine::Scene* scene)
    {
        director()->runWithScene(scene);
        return screen<T>();
    }

    // The running scene's layer of that class, or null.
    template <typename T>
    static T* screen()
    {
        return screenOf(director()->getRunningScene()).as<T>();
    }

    // The Java methods the game asked for since the test began, in order.
    std::vector<std::string> hostCalls() const
    {
        std::vector<std::string> methods;
        const std::vector<HostCall>& calls = NativeInterface::recordedCalls();
        for (size_t i = m_hostMark; i < calls.size(); ++i)
            methods.push_back(calls[i].method);
        return methods;
    }
    // The text of the last call to that method since the test began, or "" without one.
    std::string lastText(const std::string& method) const
    {
        const std::vector<HostCall>& calls = NativeInterface::recordedCalls();
        for (size_t i = calls.size(); i > m_hostMark; --i)
            if (calls[i - 1].method == method && !calls[i - 1].args.empty())
                if (const auto* text = std::get_if<std::string>(&calls[i - 1].args[0]))
                    return *text;
        return "";
    }
    // "effect FILE" or "music FILE" for each sound started so far.
    static std::vector<std::string> sounds()
    {
        std::vector<std::string> started;
        for (const engine::SoundEvent& sound : audio()->startedSounds())
            started.push_back(std::string(sound.kindName()) + " " + sound.file);
        return started;
    }

    // Where the node is drawn: the centre of its box, in window points.
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 middle(box.getMidX(), box.getMidY());
        return node->getParent() ? node->getParent()->convertToWorldSpace(middle) : middle;
    }
    // A finger down and up on the node, and the frame after it.
    void press(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
        stepFrames(1);
    }
    static void pressBack()
    {
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::Back, true);
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::Back, false);
    }

    static std::string textOf(const engine::Node* node)
    {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        return label ? label->getString() : "<no label>";
    }

private:
    size_t m_hostMark = 0;
};
