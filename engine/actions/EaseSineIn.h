#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly and ends at full speed.
class EaseSineIn : public ActionEase {
public:
    // Null when there is no action to ease.
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseSineIn() = default;
};

} // namespace engine
