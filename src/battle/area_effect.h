#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/physics/contact_receiver.h"

namespace korvane {

class AudioSource;
class JsonReader;
class Unit;

// A blast, crack or thrust that acts once on the enemy soldiers its trigger area touches:
// every contact of the first step it reports, then the trigger switches itself off.
//
// Template fields: "audio" (path of a child whose sound plays as the effect appears;
// empty: none). Needs a trigger collider on its object.
class AreaEffect : public Component, public ContactReceiver {
public:
    void OnTriggerEnter2D(Collider2D& other) override;

    int DamageValue() const { return _damage; }
    Team TeamValue() const { return _team; }
    bool TriggerOn() const;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    AreaEffect() = default;
    AreaEffect(const AreaEffect& other) : Component(other), audioPath_(other.audioPath_) {}

    void Start() override;
    // What the effect does to one enemy soldier it touches.
    virtual void ActOn(Unit& enemy) = 0;
    void SetTrigger(bool on);

    int _damage = 0;
    Team _team = Team::Player;

private:
    std::string audioPath_;
};

}  // namespace korvane
