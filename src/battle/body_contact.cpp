/*
 * Splits soldiers' colliders by side with one category bit per team, and finds the unit behind a
 * body collider.
 */
#include "battle/body_contact.h"

#include <cstdint>

#include "battle/unit.h"
#include "data/game_constant.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"

namespace korvane {
namespace {

constexpr std::uint16_t kEverythingElse = 0x0001;  // the default category

std::uint16_t SideCategory(Team team) { return team == Team::Player ? 0x0002 : 0x0004; }

}  // namespace

Unit* UnitOfBody(const Collider2D& collider) {
    const GameObject& object = collider.Object();
    if (object.Tag() != GameConstant::TAG_BODY || !object.Parent()) return nullptr;
    return object.Parent()->GetComponent<Unit>();
}

void SetBodySide(Unit& unit) {
    for (const auto& child : unit.Object().Children())
        if (child->Tag() == GameConstant::TAG_BODY)
            if (auto* body = child->GetComponent<Collider2D>()) body->category = SideCategory(unit.team);
}

void AimAtSide(Collider2D& projectile, Team target) {
    // Aimed at the bot this gives 0x0001 | 0x0004 = 0x0005, which lacks the player's bit 0x0002.
    // The cast is needed because | promotes its operands to int.
    projectile.mask = static_cast<std::uint16_t>(kEverythingElse | SideCategory(target));
}

}  // namespace korvane
