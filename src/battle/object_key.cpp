/*
 * Sends the key to the bar's next slot with a one-second tween and counts it with AddKey only on
 * arrival.
 */
#include "battle/object_key.h"

#include "battle/triple_key.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/ui/tween_visuals.h"
#include "engine/world.h"
#include "screens/audio_manager.h"

namespace korvane {

void ObjectKey::FlyTo(TripleKey& tripleKey) {
    GameObject& key = Object();
    const GameObject* parent = key.Parent();
    const Vec2 slot = tripleKey.nextSlot();
    // The tween moves the key in its parent's space, so the slot is converted first.
    TweenDef flight = tweens::MoveTo(key, parent ? parent->InverseTransformPoint(slot) : slot, kFlightSeconds);
    const ObjectRef keyRef = key.Ref();
    const ComponentRef<TripleKey> bar(tripleKey.Object().Ref(), &tripleKey);
    // Either object may be destroyed during the flight, so the callback looks both up again.
    flight.onComplete = [keyRef, bar] {
        if (GameObject* arrived = keyRef.Get()) {
            arrived->SetActive(false);
            arrived->Destroy();
        }
        if (TripleKey* keys = bar.Get()) keys->AddKey();
        AudioManager::Instance().Play("ui-bonus");
    };
    flying_ = true;
    key.GetWorld().Tweens().Start(std::move(flight));
}

}  // namespace korvane
