#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"

namespace korvane {

class PreferenceStore;

enum class NotificationImportance { None, Min, Low, Default, High };
enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct NotificationChannel {
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;               // local time
    std::int64_t repeatSeconds = 0;  // 0: fires once

    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

// Stand-in for the phone's local-notification service. Channels and notifications are
// kept in the preference store, so they outlive the run as they would on a phone; every
// notification is one text entry "local-notification-<id>" holding a small JSON object.
class LocalNotifications {
public:
    struct Entry {
        int id = 0;
        std::string channel;
        LocalNotification notification;
    };

    explicit LocalNotifications(PreferenceStore& store) : store_(&store) {}

    // Registering a channel again replaces it.
    void RegisterChannel(std::string_view id, std::string_view name, std::string_view description,
                         NotificationImportance importance);
    std::optional<NotificationChannel> Channel(std::string_view id) const;

    // A one-off notification whose time has passed is delivered; a repeating one stays
    // scheduled.
    NotificationStatus Status(int id) const;
    std::optional<Entry> Find(int id) const;
    // Replaces any notification with the same id.
    void Send(const LocalNotification& notification, std::string_view channel, int id);

    // Writes what is kept to the log, one line each.
    void LogScheduled() const;

private:
    std::vector<int> Ids() const;

    PreferenceStore* store_;
};

}  // namespace korvane
