/*
 * Stores channels and notifications as JSON objects under separate keys, plus one array of ids so
 * that they can be enumerated. Send writes an entry and its id, Find reads an entry back, and
 * Status judges it against the clock. Nothing is timed or fired here: scheduled or delivered is
 * worked out from the stored fire time at each query. Stored text that cannot be read counts as
 * absent.
 */
#include "services/local_notifications.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "services/local_time_text.h"

namespace korvane {
namespace {

constexpr std::string_view kIdsKey = "local-notification-ids";

// Indexed by the value of NotificationImportance, so the order must follow the enum.
// RegisterChannel goes from value to name and Channel from position back to value.
constexpr std::array<std::string_view, 5> kImportanceNames = {"none", "min", "low", "default", "high"};

std::string NotificationKey(int id) { return "local-notification-" + std::to_string(id); }

std::string ChannelKey(std::string_view id) { return "local-notification-channel-" + std::string(id); }

// The stored JSON object of a key, or nothing when it is missing or unreadable.
std::optional<nlohmann::json> ReadObject(const PreferenceStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    // With exceptions switched off, bad text gives a discarded value, which the is_object() test
    // refuses along with arrays and plain values.
    nlohmann::json json = nlohmann::json::parse(store.GetString(key), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    return json;
}

// "\"Title\" at 2026-05-14T18:00:00, repeating every 86400 s, on channel c"
std::string Describe(const LocalNotifications::Entry& entry) {
    const LocalNotification& n = entry.notification;
    std::string text = "\"" + n.title + "\" at " + LocalTimeText(n.fireTime);
    if (n.repeatSeconds > 0) text += ", repeating every " + std::to_string(n.repeatSeconds) + " s";
    return text + ", on channel " + entry.channel;
}

NotificationStatus StatusOf(const LocalNotification& n) {
    // A one-off whose fire time equals the current time is already delivered, as the comparison is
    // strict. A repeating one from last week is still scheduled, because its fire time is not
    // looked at.
    if (n.repeatSeconds > 0 || n.fireTime > Clock::Current().Now()) return NotificationStatus::Scheduled;
    return NotificationStatus::Delivered;
}

}  // namespace

void LocalNotifications::RegisterChannel(std::string_view id, std::string_view name, std::string_view description,
                                         NotificationImportance importance) {
    // at() throws std::out_of_range for an importance outside the five names.
    const nlohmann::json channel = {{"name", name},
                                    {"description", description},
                                    {"importance", kImportanceNames.at(static_cast<std::size_t>(importance))}};
    store_->SetString(ChannelKey(id), channel.dump());
}

std::optional<NotificationChannel> LocalNotifications::Channel(std::string_view id) const {
    const auto json = ReadObject(*store_, ChannelKey(id));
    if (!json) return std::nullopt;
    // value() gives its default for a missing field but throws type_error for a field of another
    // type, so a number under "name" makes the whole channel read as absent.
    try {
        const std::string importance = json->value("importance", "default");
        // The position found is the enum value: "low" is at 2, which is Low. An unknown name
        // becomes Default and the channel is still returned.
        const auto named = std::find(kImportanceNames.begin(), kImportanceNames.end(), importance);
        return NotificationChannel{
            json->value("name", ""), json->value("description", ""),
            named == kImportanceNames.end() ? NotificationImportance::Default
                                            : static_cast<NotificationImportance>(named - kImportanceNames.begin())};
    } catch (const nlohmann::json::type_error&) {
        return std::nullopt;
    }
}

std::optional<LocalNotifications::Entry> LocalNotifications::Find(int id) const {
    const auto json = ReadObject(*store_, NotificationKey(id));
    if (!json) return std::nullopt;
    try {
        // A missing fireTime reads as empty text, which the parser refuses, so no entry comes back
        // without a valid time.
        const auto fireTime = ParseLocalTimeText(json->value("fireTime", ""));
        // A plain conversion to an integer would cut 1.5 to 1 without complaint, so the raw JSON
        // value is tested before it is read below.
        if (!fireTime || !JsonFit<std::int64_t>::Misfit(json->value("repeatSeconds", nlohmann::json())).empty())
            return std::nullopt;
        return Entry{id,
                     json->value("channel", ""),
                     {json->value("title", ""), json->value("text", ""), *fireTime,
                      json->value("repeatSeconds", std::int64_t{0})}};
    } catch (const nlohmann::json::type_error&) {
        return std::nullopt;  // a field of the wrong kind: the service cannot tell
    }
}

NotificationStatus LocalNotifications::Status(int id) const {
    const auto entry = Find(id);
    // Unknown covers both an id that was never sent and an entry that cannot be read.
    return entry ? StatusOf(entry->notification) : NotificationStatus::Unknown;
}

void LocalNotifications::Send(const LocalNotification& notification, std::string_view channel, int id) {
    // This check only warns; the notification is stored whether or not its channel is found.
    if (!Channel(channel))
        Log::Warning(std::string(LogMarker::Dev) + " local notification " + std::to_string(id) +
                     " is sent on channel " + std::string(channel) + ", which was never registered");
    const nlohmann::json json = {{"channel", channel},
                                 {"title", notification.title},
                                 {"text", notification.text},
                                 {"fireTime", LocalTimeText(notification.fireTime)},
                                 {"repeatSeconds", notification.repeatSeconds}};
    std::vector<int> ids = Ids();
    const bool replaces = std::find(ids.begin(), ids.end(), id) != ids.end();
    // An id already in the list is not added again, so sending 1000 twice leaves one 1000 there
    // and LogScheduled prints it once.
    if (!replaces) ids.push_back(id);
    {
        // The two writes belong together: LogScheduled goes by the id list and would not show an
        // entry whose id is not in it.
        PreferenceStore::Batch batch(*store_);
        store_->SetString(NotificationKey(id), json.dump());
        store_->SetString(kIdsKey, nlohmann::json(ids).dump());
    }
    Log::Info("local notification " + std::to_string(id) + (replaces ? " replaced: " : " scheduled: ") +
              Describe({id, std::string(channel), notification}));
}

void LocalNotifications::LogScheduled() const {
    std::vector<Entry> kept;
    // Collected before anything is printed because the count goes first. Ids with a missing or
    // unreadable entry are skipped, so the count can be lower than the length of the id list.
    for (int id : Ids())
        if (auto entry = Find(id)) kept.push_back(std::move(*entry));
    Log::Info("local notifications kept: " + std::to_string(kept.size()));
    for (const Entry& entry : kept)
        Log::Info("  " + std::to_string(entry.id) +
                  (StatusOf(entry.notification) == NotificationStatus::Delivered ? " (delivered): " : " (scheduled): ") +
                  Describe(entry));
}

std::vector<int> LocalNotifications::Ids() const {
    // A missing list reads as "[]". Damaged text gives no ids either, and the next Send then
    // stores a list holding just its own id.
    const nlohmann::json json = nlohmann::json::parse(store_->GetString(kIdsKey, "[]"), nullptr, false);
    std::vector<int> ids;
    if (!json.is_array()) return ids;
    // Unsuitable elements are dropped one by one and the rest kept: [1000, "x", 7] gives 1000 and
    // 7.
    for (const auto& id : json)
        if (id.is_number_integer() && JsonFit<int>::Misfit(id).empty()) ids.push_back(id.get<int>());
    return ids;
}

}  // namespace korvane
