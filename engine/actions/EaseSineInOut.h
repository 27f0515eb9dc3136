#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Speeds up through the first half and slows down through the second.
class EaseSineInOut : public ActionEase {
public:
    // Null when there is no action to ease.
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseSineInOut() = default;
};

} // namespace engine
