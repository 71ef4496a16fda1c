/*
 * Counts down in Update and destroys the owning object on the first update that reaches zero.
 */
#include "engine/destroy_timer.h"

#include "engine/game_object.h"

namespace korvane {

void DestroyTimer::After(GameObject& object, float seconds) { object.AddComponent<DestroyTimer>(seconds); }

void DestroyTimer::Update(float deltaTime) {
    remaining_ -= deltaTime;
    if (remaining_ <= 0.0f) Object().Destroy();
}

}  // namespace korvane
