/*
 * Keeps a key count from 0 to 3 and mirrors it in three slot images. Awake turns the slot paths
 * into references, so paths from Read must be in place before it; Start then takes the first count
 * from MainModel. AddKey and UseKey repaint just the slot they change, and nextSlot turns a slot's
 * place on the canvas into world units.
 */
#include "battle/triple_key.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/main_model.h"
#include "engine/find_ref.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas_mapping.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane {

void TripleKey::Read(const nlohmann::json& fields, JsonReader& reader) {
    std::vector<std::string> paths;
    if (reader.Read(fields, "imgKeys", paths)) {
        if (paths.size() == kSlots)
            std::copy(paths.begin(), paths.end(), slotPaths_.begin());
        else
            reader.Fail("\"imgKeys\" needs exactly 3 paths");
    }
}

void TripleKey::Awake() {
    for (int i = 0; i < kSlots; ++i)
        _imgKeys[static_cast<std::size_t>(i)] = FindRef(Object(), slotPaths_[static_cast<std::size_t>(i)]);
}

void TripleKey::Start() {
    _keyCount = std::clamp(MainModel::keyCount, 0, kSlots);
    for (int i = 0; i < _keyCount; ++i) ShowSlot(i, true);
}

void TripleKey::ShowSlot(int slot, bool on) {
    GameObject* object = _imgKeys[static_cast<std::size_t>(slot)].Get();
    if (!object) return;
    if (auto* image = object->GetComponent<Image>()) image->sprite = on ? _spriteKeyOn : _spriteKeyOff;
}

void TripleKey::AddKey() {
    // With 2 or 3 keys the bar ends full. A key added at 3 just repaints the last slot, so the
    // count never becomes an index past the array.
    if (_keyCount >= 2) {
        _keyCount = kSlots;
        ShowSlot(kSlots - 1, true);
        return;
    }
    ShowSlot(_keyCount, true);
    ++_keyCount;
}

void TripleKey::UseKey() {
    if (_keyCount <= 0) return;
    // Counting down first makes the count the index of the rightmost lit slot: from 3 keys, slot 2
    // goes off.
    --_keyCount;
    ShowSlot(_keyCount, false);
}

void TripleKey::Refill() {
    _keyCount = kSlots;
    for (int i = 0; i < kSlots; ++i) ShowSlot(i, true);
}

Vec2 TripleKey::nextSlot() const {
    // A full bar has no free slot, so a count of 3 is cut to index 2 and gives the last slot's
    // place.
    const GameObject* slot = _imgKeys[static_cast<std::size_t>(std::min(_keyCount, kSlots - 1))].Get();
    if (!slot) return {};
    // The canvas covers the view of the scene's camera (the default view without one);
    // canvas y grows upwards, pixel y downwards.
    const Camera2D* camera = GetWorld().FindComponent<Camera2D>();
    const int width = static_cast<int>(kCanvasWidth), height = static_cast<int>(kCanvasHeight);
    const WorldMapping view =
        camera ? camera->Mapping(width, height) : Camera2D::Mapping({}, Camera2D::kDefaultSize, width, height);
    const Vec2 canvas = RectTransform::PlacementOf(*slot).CanvasCenter();
    return view.ToWorld({canvas.x, kCanvasHeight - canvas.y});
}

}  // namespace korvane
