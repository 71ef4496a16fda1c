/*
 * Each helper raycasts the world at the point first and passes finger 0's event whatever object
 * was hit, or null.
 */
#include "ui_fixture.h"

#include "engine/ui/ui_raycaster.h"

namespace korvane::testing_support {

void UiFixture::Press(Vec2 at) { world.Pointer().Press(0, UiRaycaster().Hit(world, at), at); }
void UiFixture::Move(Vec2 at) { world.Pointer().Move(0, UiRaycaster().Hit(world, at), at); }
void UiFixture::Release(Vec2 at) { world.Pointer().Release(0, UiRaycaster().Hit(world, at), at); }

}  // namespace korvane::testing_support
