/*
 * Turns a JSON document into a SkeletonData. The entry points at the end meet in FromJson, which
 * hands an empty SkeletonData to a Loader. Its Load reads the sections in a fixed order, because
 * slots look up bones, skins look up slots, and animations look up bones, slots and events that
 * must already be stored. Small helpers ahead of the Loader check single values and report bad
 * ones through the JsonReader; their callers then keep a default or skip the entry.
 */
#include "engine/skeleton/skeleton_loader.h"

#include <algorithm>
#include <array>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/json_text.h"
#include "engine/skeleton/attachment_timeline.h"
#include "engine/skeleton/bone_timeline.h"
#include "engine/skeleton/color_timeline.h"
#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton_data.h"

namespace korvane {
namespace {

using nlohmann::json;

// Bounds the recursion in ReadBone. Root bones are at depth 0, so depths 0 to 63 load and a bone
// at depth 64 is dropped along with its children.
constexpr int kMaxBoneDepth = 64;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A number a float holds.
bool IsFloat(const json& value) { return value.is_number() && JsonFit<float>::Misfit(value).empty(); }

// [x, y] of two numbers.
bool ReadPair(JsonReader& reader, const json& object, std::string_view field, float& x, float& y,
              std::string_view where) {
    // A missing or null field returns false without a message, so an optional field keeps what the
    // caller had in x and y. Both elements are checked before either is written: [3, "a"] changes
    // neither.
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_array() || it->size() != 2 || !IsFloat((*it)[0]) || !IsFloat((*it)[1])) {
        reader.Fail(std::string(where) + ": " + Quoted(field) + " must be [x, y] of two numbers; keeping the default");
        return false;
    }
    x = (*it)[0].get<float>();
    y = (*it)[1].get<float>();
    return true;
}

// "#rrggbb" or "#rrggbbaa".
bool ReadColor(JsonReader& reader, const json& object, std::string_view field, Rgba& color, std::string_view where) {
    std::string text;
    if (!reader.Read(object, field, text)) return false;
    // Parsed into a local first, so the caller's colour changes only when the whole text is
    // accepted.
    Color parsed;
    if (!Color::Parse(text.c_str(), parsed)) {
        reader.Fail(std::string(where) + ": colour " + Quoted(text) + " is not #rrggbb or #rrggbbaa; keeping the default");
        return false;
    }
    color = Rgba::From(parsed);
    return true;
}

// "linear", "stepped" or [x1, y1, x2, y2].
Curve ReadCurve(JsonReader& reader, const json& key, std::string_view where) {
    // A curve comes back in every case, so a bad "ease" costs a key its easing but never its
    // value.
    const auto it = key.find("ease");
    if (it == key.end() || it->is_null()) return Curve::Linear();
    if (it->is_string()) {
        const auto& name = it->get_ref<const std::string&>();
        if (name == "linear") return Curve::Linear();
        if (name == "stepped") return Curve::Stepped();
    } else if (it->is_array() && it->size() == 4 &&
               std::all_of(it->begin(), it->end(), IsFloat)) {
        return Curve::Bezier((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
    }
    // Reached by an unknown name, by an array that does not hold exactly four floats, and by a
    // value of another type.
    reader.Fail(std::string(where) + ": \"ease\" must be \"linear\", \"stepped\" or [x1, y1, x2, y2]; using linear");
    return Curve::Linear();
}

// A key's time, 0 or more.
bool ReadTime(JsonReader& reader, const json& key, float& time, std::string_view where) {
    // The time is usable only when this returns true: after a key below 0 it still holds the
    // negative number.
    time = 0.0f;
    const auto it = key.find("t");
    if (it == key.end() || !IsFloat(*it)) {
        reader.Fail(std::string(where) + ": a key needs a time \"t\" in seconds; key skipped");
        return false;
    }
    time = it->get<float>();
    if (time < 0.0f) {
        reader.Fail(std::string(where) + ": key time " + std::to_string(time) + " is below 0; key skipped");
        return false;
    }
    return true;
}

// Fills one SkeletonData from one document. It holds both the data and the reader by reference, so
// they must outlive it. Names in the file are resolved to indices or pointers while reading,
// against whatever data_ holds at that moment.
class Loader {
public:
    Loader(SkeletonData& data, JsonReader& reader) : data_(data), reader_(reader) {}

    // An absent section is passed over without a message. Bones and slots are arrays and keep
    // their file order; skins, events and animations are objects, which nlohmann::json iterates
    // sorted by key, so those are stored in name order whatever the file's order.
    void Load(const json& document) {
        reader_.Read(document, "name", data_.name);
        if (const auto it = document.find("bones"); it != document.end() && reader_.ExpectArray(*it, "\"bones\""))
            for (const json& bone : *it) ReadBone(bone, -1, 0);
        if (const auto it = document.find("slots"); it != document.end() && reader_.ExpectArray(*it, "\"slots\""))
            for (const json& slot : *it) ReadSlot(slot);
        if (const auto it = document.find("skins"); it != document.end() && reader_.ExpectObject(*it, "\"skins\""))
            for (const auto& [name, skin] : it->items()) ReadSkin(name, skin);
        if (const auto it = document.find("events"); it != document.end() && reader_.ExpectObject(*it, "\"events\""))
            for (const auto& [name, event] : it->items()) ReadEvent(name, event);
        if (const auto it = document.find("animations");
            it != document.end() && reader_.ExpectObject(*it, "\"animations\""))
            for (const auto& [name, animation] : it->items()) ReadAnimation(name, animation);
        // Mix pairs are checked against the loaded animations, so this has to come after them.
        if (const auto it = document.find("mix"); it != document.end() && reader_.ExpectObject(*it, "\"mix\""))
            ReadMix(*it);
    }

private:
    // Adds the bone and then its children, depth first, so a parent always has a smaller index
    // than its children. A root with children a and c, where a has a child b, is stored as root 0,
    // a 1, b 2, c 3, with parents -1, 0, 1, 0.
    void ReadBone(const json& node, int parent, int depth) {
        if (!reader_.ExpectObject(node, "a bone")) return;
        BoneData bone;
        if (!reader_.Read(node, "name", bone.name) || bone.name.empty()) {
            reader_.Fail("a bone has no name; it and its children are skipped");
            return;
        }
        const std::string where = "bone " + Quoted(bone.name);
        // Names must be unique in the whole tree, not just among siblings, because slots and
        // channels refer to a bone by name alone.
        if (data_.FindBone(bone.name)) {
            reader_.Fail("two bones are named " + Quoted(bone.name) + "; the second and its children are skipped");
            return;
        }
        if (depth >= kMaxBoneDepth) {
            reader_.Fail(where + " is nested too deep; skipped");
            return;
        }
        // The index is the position the bone is about to take, so nothing may be added to bones
        // between here and the push_back.
        bone.index = static_cast<int>(data_.bones.size());
        bone.parent = parent;
        ReadPair(reader_, node, "pos", bone.x, bone.y, where);
        reader_.Read(node, "angle", bone.rotation);
        ReadPair(reader_, node, "scale", bone.scaleX, bone.scaleY, where);
        reader_.Read(node, "length", bone.length);
        // Children get the parent's index rather than a reference to it, because their own
        // push_backs may reallocate bones.
        const int index = bone.index;
        data_.bones.push_back(std::move(bone));
        if (const auto it = node.find("children");
            it != node.end() && reader_.ExpectArray(*it, where + " \"children\""))
            for (const json& child : *it) ReadBone(child, index, depth + 1);
    }

    void ReadSlot(const json& node) {
        if (!reader_.ExpectObject(node, "a slot")) return;
        SlotData slot;
        if (!reader_.Read(node, "name", slot.name) || slot.name.empty()) {
            reader_.Fail("a slot has no name; skipped");
            return;
        }
        const std::string where = "slot " + Quoted(slot.name);
        if (data_.FindSlot(slot.name)) {
            reader_.Fail("two slots are named " + Quoted(slot.name) + "; the second is skipped");
            return;
        }
        // Stays empty when the slot has no "bone" field. ReadBone refuses empty names, so the
        // lookup then fails and the slot is skipped.
        std::string boneName;
        reader_.Read(node, "bone", boneName);
        slot.bone = data_.FindBoneIndex(boneName);
        if (slot.bone < 0) {
            reader_.Fail(where + " names an unknown bone " + Quoted(boneName) + "; skipped");
            return;
        }
        // Kept as a plain name and not checked: the skins that hold the attachments are read after
        // the slots.
        reader_.Read(node, "attachment", slot.attachment);
        ReadColor(reader_, node, "color", slot.color, where);
        // Set after the last early return, so skipped slots leave no gaps and the index equals the
        // position in slots.
        slot.index = static_cast<int>(data_.slots.size());
        data_.slots.push_back(std::move(slot));
    }

    // Files each attachment under its slot's index. Unknown slots and bad attachments are left out
    // one by one, and the skin is still added, even if it ends up empty; only a node that is not
    // an object drops the whole skin.
    void ReadSkin(const std::string& name, const json& node) {
        const std::string where = "skin " + Quoted(name);
        if (!reader_.ExpectObject(node, where)) return;
        auto skin = std::make_unique<Skin>(name);
        for (const auto& [slotName, attachments] : node.items()) {
            const int slot = data_.FindSlotIndex(slotName);
            if (slot < 0) {
                reader_.Fail(where + " names an unknown slot " + Quoted(slotName) + "; skipped");
                continue;
            }
            if (!reader_.ExpectObject(attachments, where + " slot " + Quoted(slotName))) continue;
            for (const auto& [attachmentName, fields] : attachments.items())
                if (auto attachment = ReadAttachment(attachmentName, fields, where + " slot " + Quoted(slotName)))
                    skin->Add(slot, std::move(attachment));
        }
        data_.skins.push_back(std::move(skin));
    }

    std::unique_ptr<Attachment> ReadAttachment(const std::string& name, const json& node, const std::string& context) {
        const std::string where = context + " attachment " + Quoted(name);
        if (!reader_.ExpectObject(node, where)) return nullptr;
        // The type used when the node does not name one.
        std::string type = "region";
        reader_.Read(node, "type", type);
        if (type != "region") {
            reader_.Fail(where + " has an unknown type " + Quoted(type) + "; skipped");
            return nullptr;
        }
        auto region = std::make_unique<RegionAttachment>(name);
        // The attachment's own name serves as the sprite name unless "sprite" gives another.
        region->sprite = name;
        reader_.Read(node, "sprite", region->sprite);
        ReadPair(reader_, node, "pos", region->x, region->y, where);
        reader_.Read(node, "angle", region->rotation);
        ReadPair(reader_, node, "scale", region->scaleX, region->scaleY, where);
        ReadPair(reader_, node, "size", region->width, region->height, where);
        // Indices run on across all skins and are taken only by attachments that were accepted.
        // Skins with 3 and 2 attachments use 0 to 2 and 3 to 4 and leave attachmentCount at 5, the
        // size SkeletonMesh gives its region table.
        region->SetIndex(data_.attachmentCount++);
        return region;
    }

    void ReadEvent(const std::string& name, const json& node) {
        const std::string where = "event " + Quoted(name);
        if (!reader_.ExpectObject(node, where)) return;
        auto event = std::make_unique<EventData>();
        event->name = name;
        // These values are the event's defaults; ReadEventKeys copies them into each key that
        // fires the event, where the key may override them.
        reader_.Read(node, "int", event->intValue);
        reader_.Read(node, "float", event->floatValue);
        reader_.Read(node, "string", event->stringValue);
        data_.events.push_back(std::move(event));
    }

    void ReadAnimation(const std::string& name, const json& node) {
        const std::string where = "animation " + Quoted(name);
        if (!reader_.ExpectObject(node, where)) return;
        // Starts at length 0, because the fallback for the real duration is known only after the
        // channels and events have been added.
        auto animation = std::make_unique<Animation>(name, 0.0f);
        if (const auto it = node.find("channels"); it != node.end() && reader_.ExpectArray(*it, where + " \"channels\""))
            for (const json& channel : *it) ReadChannel(*animation, channel, where);
        if (const auto it = node.find("events"); it != node.end() && reader_.ExpectArray(*it, where + " \"events\""))
            ReadEventKeys(*animation, *it, where);
        // The end time stands unless the file gives a duration of 0 or more. With the last key at
        // 1.5, a "duration" of 2 gives 2, one of 1 gives 1, and one of -1 falls back to 1.5.
        float duration = animation->EndTime();
        if (reader_.Read(node, "duration", duration) && duration < 0.0f) {
            reader_.Fail(where + ": duration is below 0; using the last key's time");
            duration = animation->EndTime();
        }
        animation->SetDuration(duration);
        data_.animations.push_back(std::move(animation));
    }

    // Resolves the channel's one target, then adds a timeline for each of its fields that has
    // usable keys: a bone channel with "rotate" and "scale" can add two.
    void ReadChannel(Animation& animation, const json& node, const std::string& context) {
        if (!reader_.ExpectObject(node, context + " channel")) return;
        const bool onBone = node.contains("bone"), onSlot = node.contains("slot");
        // Equal means that both targets or neither are named, and both cases are refused.
        if (onBone == onSlot) {
            reader_.Fail(context + ": a channel names either a \"bone\" or a \"slot\"; skipped");
            return;
        }
        std::string targetName;
        reader_.Read(node, onBone ? "bone" : "slot", targetName);
        const int target = onBone ? data_.FindBoneIndex(targetName) : data_.FindSlotIndex(targetName);
        const std::string where = context + (onBone ? " bone " : " slot ") + Quoted(targetName);
        if (target < 0) {
            reader_.Fail(context + " names an unknown " + (onBone ? "bone " : "slot ") + Quoted(targetName) +
                         "; channel skipped");
            return;
        }
        // The target's own field is listed too, so that it passes the check for unknown fields;
        // the loop then steps over it. A new kind of timeline needs an entry here as well as a
        // branch below.
        static constexpr std::string_view kBoneFields[] = {"bone", "rotate", "translate", "scale"};
        static constexpr std::string_view kSlotFields[] = {"slot", "color", "attachment"};
        const std::span<const std::string_view> known = onBone ? std::span<const std::string_view>(kBoneFields)
                                                               : std::span<const std::string_view>(kSlotFields);
        // Walks the fields that are present instead of asking for the known ones, so a misspelt
        // field is reported. The list depends on the target: "color" on a bone or "rotate" on a
        // slot counts as unknown.
        for (const auto& [field, keys] : node.items()) {
            if (std::find(known.begin(), known.end(), field) == known.end()) {
                reader_.Fail(where + ": unknown channel field " + Quoted(field) + " ignored");
                continue;
            }
            if (field == "bone" || field == "slot") continue;
            if (!reader_.ExpectArray(keys, where + " " + Quoted(field))) continue;
            const std::string keysWhere = where + " " + field;
            // The fields have been matched against the target's list, so the final else can only
            // be "attachment".
            if (field == "rotate") AddCurveTimeline(animation, std::make_unique<BoneTimeline>(TimelineKind::Rotate, target), keys, keysWhere);
            else if (field == "translate") AddCurveTimeline(animation, std::make_unique<BoneTimeline>(TimelineKind::Translate, target), keys, keysWhere);
            else if (field == "scale") AddCurveTimeline(animation, std::make_unique<BoneTimeline>(TimelineKind::Scale, target), keys, keysWhere);
            else if (field == "color") AddCurveTimeline(animation, std::make_unique<ColorTimeline>(target), keys, keysWhere);
            else AddAttachmentTimeline(animation, target, keys, keysWhere);
        }
    }

    // A key's value: a number, [x, y] or a colour, as the timeline's width asks.
    bool ReadValue(const json& key, int width, float* out, const std::string& where) {
        // Fills the first `width` elements of out and leaves the others alone. The caller provides
        // four, enough for a colour.
        const auto it = key.find("v");
        if (it != key.end()) {
            if (width == 1 && IsFloat(*it)) {
                out[0] = it->get<float>();
                return true;
            }
            if (width == 2) {
                float x = 0.0f, y = 0.0f;
                if (ReadPair(reader_, key, "v", x, y, where)) {
                    out[0] = x;
                    out[1] = y;
                    return true;
                }
                // ReadPair reports a malformed pair itself; falling through to the message at the
                // end would log it twice.
                return false;
            }
            if (width == 4) {
                Rgba color;
                if (ReadColor(reader_, key, "v", color, where)) {
                    out[0] = color.r;
                    out[1] = color.g;
                    out[2] = color.b;
                    out[3] = color.a;
                    return true;
                }
                return false;
            }
        }
        // Reached when "v" is absent or, for a width of 1, when it is not a number that a float
        // holds.
        reader_.Fail(where + ": a key needs a value \"v\" (" +
                     (width == 1 ? "a number" : width == 2 ? "[x, y]" : "a colour") + "); key skipped");
        return false;
    }

    // Collects the usable keys, sorts them by time and only then feeds the timeline, so keys may
    // stand in any order in the file and AddKey sees times that never go down. T has to offer
    // Width() and an AddKey taking a time, a pointer to the values and a curve.
    template <class T>
    void AddCurveTimeline(Animation& animation, std::unique_ptr<T> timeline, const json& keys, const std::string& where) {
        struct Key {
            float time;
            std::array<float, 4> values;
            Curve curve;
        };
        std::vector<Key> read;
        for (const json& key : keys) {
            if (!reader_.ExpectObject(key, where + " key")) continue;
            // Value-initialised, so elements beyond the timeline's width are 0.
            Key k{};
            // The time is checked first, and a key that fails there does not have its value read,
            // so it gets one message rather than two.
            if (!ReadTime(reader_, key, k.time, where) || !ReadValue(key, timeline->Width(), k.values.data(), where))
                continue;
            k.curve = ReadCurve(reader_, key, where);
            read.push_back(k);
        }
        // With no usable key the timeline is dropped here, so the animation never receives an
        // empty one.
        if (read.empty()) return;
        // The sort must be stable: keys with equal times keep their file order, so times 1, 0, 1
        // are added as 0, the first 1, the second 1.
        std::stable_sort(read.begin(), read.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        for (const Key& k : read) timeline->AddKey(k.time, k.values.data(), k.curve);
        animation.AddTimeline(std::move(timeline));
    }

    // Collects, sorts and adds like AddCurveTimeline, but the values are attachment names and the
    // keys have no curve, so an "ease" here is not read.
    void AddAttachmentTimeline(Animation& animation, int slot, const json& keys, const std::string& where) {
        std::vector<std::pair<float, std::string>> read;
        for (const json& key : keys) {
            if (!reader_.ExpectObject(key, where + " key")) continue;
            float time = 0.0f;
            if (!ReadTime(reader_, key, time, where)) continue;
            const auto it = key.find("v");
            if (it == key.end() || !(it->is_string() || it->is_null())) {
                reader_.Fail(where + ": a key needs a value \"v\" (an attachment name, or null for none); key skipped");
                continue;
            }
            // Null is stored as an empty name, so an empty string in the file means the same. The
            // name is not checked against the skins.
            read.emplace_back(time, it->is_null() ? std::string() : it->get<std::string>());
        }
        if (read.empty()) return;
        std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        auto timeline = std::make_unique<AttachmentTimeline>(slot);
        for (auto& [time, name] : read) timeline->AddKey(time, std::move(name));
        animation.AddTimeline(std::move(timeline));
    }

    // Adds the animation's event keys in time order. Each needs a time and the name of an event
    // from the "events" section; other keys are skipped.
    void ReadEventKeys(Animation& animation, const json& keys, const std::string& where) {
        std::vector<SkeletonEvent> read;
        for (const json& key : keys) {
            if (!reader_.ExpectObject(key, where + " event")) continue;
            SkeletonEvent event;
            if (!ReadTime(reader_, key, event.time, where + " event")) continue;
            std::string name;
            reader_.Read(key, "name", name);
            // Points at the EventData owned by data_.events, so the key is valid only as long as
            // the SkeletonData lives.
            event.data = data_.FindEvent(name);
            if (!event.data) {
                reader_.Fail(where + " fires an unknown event " + Quoted(name) + "; skipped");
                continue;
            }
            // The event's defaults go in first and the key's own fields then replace them: an
            // event with int 5, fired by a key that sets only "float", still carries 5.
            event.intValue = event.data->intValue;
            event.floatValue = event.data->floatValue;
            event.stringValue = event.data->stringValue;
            reader_.Read(key, "int", event.intValue);
            reader_.Read(key, "float", event.floatValue);
            reader_.Read(key, "string", event.stringValue);
            read.push_back(std::move(event));
        }
        // Stable, so events at the same time are added in file order.
        std::stable_sort(read.begin(), read.end(),
                         [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
        for (auto& event : read) animation.Events().Add(std::move(event));
    }

    void ReadMix(const json& node) {
        // Settled before the pairs are read, because a pair without a "duration" takes this value.
        if (reader_.Read(node, "default", data_.defaultMix) && data_.defaultMix < 0.0f) {
            reader_.Fail("mix: the default is below 0; using 0");
            data_.defaultMix = 0.0f;
        }
        const auto it = node.find("pairs");
        if (it == node.end() || !reader_.ExpectArray(*it, "mix \"pairs\"")) return;
        for (const json& pair : *it) {
            if (!reader_.ExpectObject(pair, "a mix pair")) continue;
            std::string from, to;
            float duration = data_.defaultMix;
            reader_.Read(pair, "from", from);
            reader_.Read(pair, "to", to);
            reader_.Read(pair, "duration", duration);
            if (!data_.FindAnimation(from) || !data_.FindAnimation(to)) {
                reader_.Fail("mix pair " + Quoted(from) + " -> " + Quoted(to) + " names an unknown animation; skipped");
                continue;
            }
            // A duration below 0 becomes 0, here without a message. The key is directional, so a
            // pair from walk to run sets nothing for run to walk, and a repeated pair replaces the
            // earlier one.
            data_.mixes[{from, to}] = std::max(duration, 0.0f);
        }
    }

    SkeletonData& data_;
    JsonReader& reader_;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonLoader::FromJson(const nlohmann::json& document, JsonReader& reader) {
    // Problems deeper in the document do not make the result null: an empty object gives an empty
    // skeleton.
    if (!reader.ExpectObject(document, "a skeleton file")) return nullptr;
    auto data = std::make_shared<SkeletonData>();
    Loader(*data, reader).Load(document);
    return data;
}

std::shared_ptr<SkeletonData> SkeletonLoader::FromText(std::string_view text, const std::string& source) {
    const auto document = ParseJson(text, source);
    if (!document) return nullptr;
    JsonReader reader(source);
    // A document without a name leaves the skeleton's name empty here, unlike in FromContent.
    return FromJson(*document, reader);
}

std::shared_ptr<SkeletonData> SkeletonLoader::FromContent(const Content& content, std::string_view name) {
    const std::string resource = "skeletons/" + std::string(name);
    const auto document = content.ReadJson(resource);
    if (!document) return nullptr;
    JsonReader reader(content.FileOf(resource).string());
    auto data = FromJson(*document, reader);
    // A file that gives no name takes the one it was requested by.
    if (data && data->name.empty()) data->name = std::string(name);
    return data;
}

}  // namespace korvane
