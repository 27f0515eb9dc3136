#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

// A node of any kind that logs its lifecycle hooks and its end: "name.enter", "name.entered",
// "name.exiting", "name.exit", "name.destroyed". The log must outlive the node (a fixture member does).
template <typename Base>
class Hooked : public Base {
public:
    static Hooked* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* node = new Hooked();
        node->m_log = log;
        node->setName(name);
        return engine::autoreleased(node, node->init());
    }
    ~Hooked() override { note("destroyed"); }

    void onEnter() override { note("enter"), Base::onEnter(); }
    void onEnterTransitionDidFinish() override { note("entered"), Base::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exiting"), Base::onExitTransitionDidStart(); }
    void onExit() override { note("exit"), Base::onExit(); }

private:
    void note(const char* hook) { m_log->push_back(this->getName() + "." + hook); }

    std::vector<std::string>* m_log = nullptr;
};
