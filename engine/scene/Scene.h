#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows. Sized to the window; its position is its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

} // namespace engine
