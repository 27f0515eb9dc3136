#pragma once

#include "engine/base/Ref.h"

// A node of any kind that sets a flag when it is destroyed: shows what keeps nodes alive, and how long.
template <typename Base>
class Watched : public Base {
public:
    static Watched* create(bool* destroyed)
    {
        auto* node = new Watched();
        node->m_destroyed = destroyed;
        return engine::autoreleased(node, node->init());
    }
    ~Watched() override { *m_destroyed = true; }

private:
    bool* m_destroyed = nullptr;
};
