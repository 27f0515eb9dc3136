#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts at full speed and slows to a stop.
class EaseSineOut : public ActionEase {
public:
    // Null when there is no action to ease.
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseSineOut() = default;
};

} // namespace engine
