#include "screens/popup_effect.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/render/particle_emitter.h"

namespace korvane {

void ShowEffect(const ObjectRef& effect) {
    GameObject* object = effect.Get();
    if (!object) return;
    object->SetActive(true);
    std::vector<ParticleEmitter*> emitters;
    object->GetComponentsInChildren(emitters);
    // An emitter that has not started yet bursts by itself when it does.
    for (ParticleEmitter* emitter : emitters) {
        if (!emitter->Started()) continue;
        emitter->Clear();
        emitter->Burst(emitter->burstOnStart);
    }
}

}  // namespace korvane
