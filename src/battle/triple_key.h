#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_fields.h"
#include "engine/vec2.h"

namespace korvane {

class JsonReader;

// The three-slot key bar: the keys the player holds, filled from the left.
class TripleKey : public ComponentOf<TripleKey> {
public:
    static constexpr int kSlots = 3;

    void AddKey();
    void UseKey();
    void Refill();
    int KeyCount() const { return _keyCount; }
    // Where the next key lands, in world units.
    Vec2 nextSlot() const;

    // "imgKeys": the paths of the three slot images, left to right. Read here, as a list of
    // another length is refused whole and the default paths stay.
    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowSlot(int slot, bool on);

    std::array<std::string, kSlots> slotPaths_{"key-0", "key-1", "key-2"};
    std::array<ObjectRef, kSlots> _imgKeys;
    Field<std::string> _spriteKeyOn{this, "spriteKeyOn", ""};
    Field<std::string> _spriteKeyOff{this, "spriteKeyOff", ""};
    int _keyCount = 0;
};

}  // namespace korvane
