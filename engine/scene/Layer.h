#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A window-sized grouping node whose position is its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

} // namespace engine
