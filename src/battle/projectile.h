#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/physics/contact_receiver.h"

namespace korvane {

class Rigidbody2D;

// What the arrow and the thunder ball share: a physics body that stops while the battle
// is frozen and keeps its velocity for the thaw, and the crowd's sound probability.
class Projectile : public Component, public ContactReceiver {
public:
    void Freeze();
    void UnFreeze();
    bool IsFreeze() const { return _isFreeze; }
    bool IsDestroyed() const { return _isDestroyed; }
    void UpdatePlaySoundProb(float prob) { _playSoundProb = prob; }

protected:
    Projectile() = default;
    Projectile(const Projectile& other) : Component(other) {}

    void Awake() override;
    void Start() override;
    // The sounds to silence when the player turned sound off.
    virtual void MuteSounds() = 0;
    // Whether the body flies on when the battle thaws.
    virtual bool CanResume() const { return true; }
    Rigidbody2D* Body() const { return _rigidbody.Get(); }

    bool _isFreeze = false;
    bool _isDestroyed = false;
    float _playSoundProb = 0.0f;

private:
    ComponentRef<Rigidbody2D> _rigidbody;
    Subscriptions hub_;
};

}  // namespace korvane
