#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/tween.h"

namespace korvane {

class Content;
class GameObject;
class JsonReader;

// A keyframed clip for screen objects (transitions, banners): tracks of one property of a
// child object over time, and named events at times. Clip file "clips/<name>.json":
//   {"duration": 0.6, "loop": false,
//    "tracks": [{"target": "cover", "property": "scale",
//                "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1.2, "ease": "OutBack"}]}],
//    "events": [{"time": 0.6, "name": "covered"}]}
// Properties: x, y (local position), scale, rotation, active (value > 0.5, always stepped),
// and any registered with ClipPlayer::RegisterProperty (the UI layer adds alpha, anchorX,
// anchorY).
struct AnimationClip {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        Ease ease = Ease::Linear;  // curve from the previous key into this one
        bool step = false;         // hold the previous value until this key ("ease": "Step")
    };
    struct Track {
        std::string target;  // path below the player's object; "" is the object itself
        std::string property;
        std::vector<Key> keys;
        float ValueAt(float time) const;
    };
    struct ClipEvent {
        float time = 0.0f;
        std::string name;
    };
    std::string name;
    float duration = 0.0f;
    bool loop = false;  // starts over at its end (no completion)
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;

    static AnimationClip FromJson(std::string name, const nlohmann::json& json, JsonReader& reader);
};

// Plays clips on its object's children. Events are raised through onEvent as the time
// passes them; onComplete when a clip reaches its end.
class ClipPlayer : public ComponentOf<ClipPlayer> {
public:
    using Setter = std::function<void(GameObject&, float)>;

    // Extra animatable properties by name.
    static void RegisterProperty(std::string name, Setter setter);
    // A clip from content, loaded once per run.
    static std::shared_ptr<const AnimationClip> LoadClip(const Content& content, std::string_view name);

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // Plays a clip from its start; false (logged) when the player has no clip of that name.
    bool Play(std::string_view name);
    // The clip played when the object wakes, if any (from templates: "autoPlay").
    std::string autoPlay;
    void Stop();
    bool IsPlaying() const { return current_ != nullptr; }
    const std::string& CurrentClip() const;
    float Time() const { return time_; }

    Event<const std::string&> onEvent;
    Event<const std::string&> onComplete;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void Apply(float time);

    std::vector<std::string> clipNames_;  // from templates, loaded at Awake
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    float time_ = 0.0f;
};

}  // namespace korvane
