/*
 * Parses keyframed clips from JSON, keeps them in a cache and plays one at a time on a component's
 * object. Update moves the time on, raises the events it passed and then writes the track values
 * through setters looked up by property name. The setter table and the clip cache are shared by
 * all players. A property has to be registered before a clip that uses it is parsed, because the
 * parser drops tracks whose property it does not know.
 */
#include "engine/clip_player.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Built on the first call, so registering is possible at any point of startup. The x and y setters
// each read the other coordinate back, which lets two tracks move one object without undoing each
// other.
std::map<std::string, ClipPlayer::Setter, std::less<>>& Properties() {
    static std::map<std::string, ClipPlayer::Setter, std::less<>> properties = {
        {"x", [](GameObject& o, float v) { o.SetLocalPosition({v, o.transform.localPosition.y}); }},
        {"y", [](GameObject& o, float v) { o.SetLocalPosition({o.transform.localPosition.x, v}); }},
        {"scale", [](GameObject& o, float v) { o.SetLocalScale({v, v}); }},
        {"rotation", [](GameObject& o, float v) { o.SetLocalRotation(v); }},
        {"active", [](GameObject& o, float v) { o.SetActive(v > 0.5f); }},
    };
    return properties;
}

const std::map<std::string, Ease, std::less<>>& EaseNames() {
    static const std::map<std::string, Ease, std::less<>> names = {
        {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},     {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic},
        {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
    };
    return names;
}

// Keyed by the clip name alone, whichever Content the clip was read from.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& LoadedClips() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
    return cache;
}

}  // namespace

// Holds the first value before the first key and the last value after the last. With linear keys
// (0, 0) and (0.5, 1.2), time 0.25 gives t = 0.5 and the value 0.6.
float AnimationClip::Track::ValueAt(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    // Finds the first key at or after time, which needs the keys sorted. Two keys at the same time
    // make a jump: times up to it ease into the first, later ones start from the second.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& to = keys[i];
        if (time > to.time) continue;
        const Key& from = keys[i - 1];
        if (to.step) return time < to.time ? from.value : to.value;
        const float span = to.time - from.time;
        const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
        return from.value + (to.value - from.value) * Evaluate(to.ease, t);
    }
    return keys.back().value;
}

// Bad input still gives a clip: a root that is no object leaves everything but the name at its
// default, and an unknown property costs only its own track.
AnimationClip AnimationClip::FromJson(std::string name, const nlohmann::json& json, JsonReader& reader) {
    AnimationClip clip;
    clip.name = std::move(name);
    if (!reader.ExpectObject(json, "the clip")) return clip;
    reader.Read(json, "duration", clip.duration);
    reader.Read(json, "loop", clip.loop);
    if (auto tracks = json.find("tracks"); tracks != json.end() && reader.ExpectArray(*tracks, "\"tracks\"")) {
        for (const auto& entry : *tracks) {
            Track track;
            reader.Read(entry, "target", track.target);
            reader.Read(entry, "property", track.property);
            if (!Properties().contains(track.property)) {
                reader.Fail("track property \"" + track.property + "\" is not animatable; the track is skipped");
                continue;
            }
            if (auto keys = entry.find("keys"); keys != entry.end() && reader.ExpectArray(*keys, "\"keys\"")) {
                for (const auto& k : *keys) {
                    Key key;
                    reader.Read(k, "time", key.time);
                    reader.Read(k, "value", key.value);
                    std::string ease;
                    // Blending from 0 to 1 would cross the setter's 0.5 threshold partway, so
                    // these keys switch exactly at their own time.
                    key.step = track.property == "active";
                    if (reader.Read(k, "ease", ease) && ease == "Step") {
                        key.step = true;
                    } else if (!ease.empty()) {
                        const auto found = EaseNames().find(ease);
                        if (found != EaseNames().end())
                            key.ease = found->second;
                        else
                            reader.Fail("unknown ease \"" + ease + "\"; using Linear");
                    }
                    track.keys.push_back(key);
                }
            }
            // Keys may stand in any order in the file; a stable sort keeps those with equal times
            // in file order, which decides the direction of a jump.
            std::stable_sort(track.keys.begin(), track.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
            clip.tracks.push_back(std::move(track));
        }
    }
    // Events are not sorted: those passed in the same step are raised in file order.
    if (auto events = json.find("events"); events != json.end() && reader.ExpectArray(*events, "\"events\"")) {
        for (const auto& entry : *events) {
            ClipEvent event;
            reader.Read(entry, "time", event.time);
            reader.Read(entry, "name", event.name);
            clip.events.push_back(std::move(event));
        }
    }
    return clip;
}

// Replaces the setter if the name is already taken, a built-in one included.
void ClipPlayer::RegisterProperty(std::string name, Setter setter) { Properties()[std::move(name)] = std::move(setter); }

std::shared_ptr<const AnimationClip> ClipPlayer::LoadClip(const Content& content, std::string_view name) {
    if (auto cached = LoadedClips().find(name); cached != LoadedClips().end()) return cached->second;
    const std::string path = "clips/" + std::string(name);
    const auto json = content.ReadJson(path);
    // A failed load is not cached, so the next request reads the file again. AddClip ignores the
    // null.
    if (!json) return nullptr;
    JsonReader reader(content.FileOf(path).string());
    auto clip = std::make_shared<const AnimationClip>(AnimationClip::FromJson(std::string(name), *json, reader));
    LoadedClips()[std::string(name)] = clip;
    return clip;
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) clips_.push_back(std::move(clip));
}

void ClipPlayer::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "clips", clipNames_);
    reader.Read(fields, "autoPlay", autoPlay);
}

void ClipPlayer::Awake() {
    const Content* content = GetWorld().GetContent();
    for (const std::string& name : clipNames_)
        if (content) AddClip(LoadClip(*content, name));
    // Has to follow the loading, since Play searches only clips_.
    if (!autoPlay.empty()) Play(autoPlay);
}

const std::string& ClipPlayer::CurrentClip() const {
    // Static, so that the returned reference outlives the call when nothing is playing.
    static const std::string none;
    return current_ ? current_->name : none;
}

// Replaces a clip that is still running without raising its onComplete. The values at time 0 are
// applied at once, so the object does not show its old state until the next Update.
bool ClipPlayer::Play(std::string_view name) {
    const auto found =
        std::find_if(clips_.begin(), clips_.end(), [name](const auto& clip) { return clip->name == name; });
    if (found == clips_.end()) {
        Log::Error(std::string(LogMarker::Dev) + " " + Object().Path() + " has no clip \"" + std::string(name) + "\"");
        return false;
    }
    current_ = *found;
    time_ = 0.0f;
    Apply(0.0f);
    // Update raises only events later than the time it starts from, so those at 0 have to be
    // raised here.
    for (const auto& event : current_->events)
        if (event.time <= 0.0f) onEvent.Raise(event.name);
    return true;
}

// Leaves the animated properties as they last were and raises no onComplete.
void ClipPlayer::Stop() { current_.reset(); }

// Needs a current clip. Targets are looked up on each call, so a child that is missing is skipped
// and one added later is picked up.
void ClipPlayer::Apply(float time) {
    for (const auto& track : current_->tracks) {
        GameObject* target = track.target.empty() ? &Object() : Object().Find(track.target);
        if (!target) continue;
        // Throws for an unregistered property. Parsed clips were checked by FromJson; one built in
        // code and given to AddClip must name registered properties itself.
        Properties().at(track.property)(*target, track.ValueAt(time));
    }
}

void ClipPlayer::Update(float deltaTime) {
    if (!current_) return;
    const auto clip = current_;  // an event handler may start another clip
    const float before = time_;
    // Clamped so that the last step lands exactly on the end: at 0.5 with a step of 0.2 and a
    // duration of 0.6, time_ becomes 0.6. An event set later than the duration is not reached.
    time_ = std::min(time_ + deltaTime, clip->duration);
    for (const auto& event : clip->events) {
        // Open at the start and closed at the end, so an event at 0.5 is raised by the step from
        // 0.4 to 0.5 and not again by the next.
        if (event.time > before && event.time <= time_) onEvent.Raise(event.name);
        // The handler stopped the clip or started another, whose first values Play has already
        // applied; going on would mix the two.
        if (current_ != clip) return;
    }
    // Carries the overshoot into the next pass: 0.5 + 0.2 with a duration of 0.6 goes on at 0.1. A
    // looping clip of zero duration would make fmod return NaN, so it completes below instead.
    if (clip->loop && clip->duration > 0.0f && time_ >= clip->duration) {
        time_ = std::fmod(before + deltaTime, clip->duration);
        Apply(time_);
        return;
    }
    Apply(time_);
    if (time_ >= clip->duration) {
        // Cleared before the handlers run, so one that calls Play keeps its new clip. The local
        // pointer keeps the name alive for the call.
        current_.reset();
        onComplete.Raise(clip->name);
    }
}

}  // namespace korvane
