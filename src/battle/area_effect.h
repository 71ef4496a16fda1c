#pragma once

#include "data/enums.h"
#include "engine/component.h"
#include "engine/physics/contact_receiver.h"
#include "engine/scene_fields.h"

namespace korvane {

class AudioSource;
class Unit;

// A blast, crack or thrust that acts once on the enemy soldiers its trigger area touches:
// every contact of the first step it reports, then the trigger switches itself off.
// Needs a trigger collider on its object.
class AreaEffect : public Component, public ContactReceiver {
public:
    void OnTriggerEnter2D(Collider2D& other) override;

    int DamageValue() const { return _damage; }
    Team TeamValue() const { return _team; }
    bool TriggerOn() const;

protected:
    AreaEffect() = default;
    AreaEffect(const AreaEffect& other) : Component(other), _audio(other._audio) {}

    void Start() override;
    // What the effect does to one enemy soldier it touches.
    virtual void ActOn(Unit& enemy) = 0;
    void SetTrigger(bool on);

    int _damage = 0;
    Team _team = Team::Player;

private:
    // Played as the effect appears; empty: none.
    Part<AudioSource> _audio{this, "audio", ""};
};

}  // namespace korvane
