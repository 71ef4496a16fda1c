#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/vec2.h"

namespace korvane {

class JsonReader;

// The three-slot key bar: the keys the player holds, filled from the left.
//
// Template fields: "imgKeys" (paths of the three slot images, left to right),
// "spriteKeyOn", "spriteKeyOff" (sprites).
class TripleKey : public ComponentOf<TripleKey> {
public:
    static constexpr int kSlots = 3;

    void AddKey();
    void UseKey();
    void Refill();
    int KeyCount() const { return _keyCount; }
    // Where the next key lands, in world units.
    Vec2 nextSlot() const;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowSlot(int slot, bool on);

    std::array<std::string, kSlots> slotPaths_{"key-0", "key-1", "key-2"};
    std::array<ObjectRef, kSlots> _imgKeys;
    std::string _spriteKeyOn;
    std::string _spriteKeyOff;
    int _keyCount = 0;
};

}  // namespace korvane
