#pragma once

#include "engine/object_ref.h"

namespace korvane {

// Shows a popup's effect object (confetti, sparkles) and starts every particle burst
// below it afresh, however often the popup has been shown.
void ShowEffect(const ObjectRef& effect);

}  // namespace korvane
