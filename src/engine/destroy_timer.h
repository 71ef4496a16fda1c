#pragma once

#include "engine/component.h"

namespace korvane {

// Destroys its object once the given seconds of game time have passed.
class DestroyTimer : public ComponentOf<DestroyTimer> {
public:
    explicit DestroyTimer(float seconds = 0.0f) : remaining_(seconds) {}

    // Adds a timer to object.
    static void After(GameObject& object, float seconds);

protected:
    void Update(float deltaTime) override;

private:
    float remaining_;
};

}  // namespace korvane
