#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades its node to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

private:
    FadeOut() = default;
};

} // namespace engine
