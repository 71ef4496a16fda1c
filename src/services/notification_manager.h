#pragma once

#include <optional>
#include <string_view>

#include "engine/singleton.h"
#include "services/local_notifications.h"

namespace korvane {

// Keeps the daily reminder scheduled with the local-notification service, whose stand-in
// lives in the world's preference store. The reminder is created once and then repeats
// by itself; the game never cancels it.
class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr std::string_view kTypeName = "NotificationManager";
    static constexpr int ID_18H = 1000;
    static constexpr std::string_view CHANNEL_18H = "notification-18h";

    void ScheduleLocal();
    // Creates the reminder unless the service has it scheduled or delivered.
    void ScheduleAndroid18H();
    // Registers the channel and sends the reminder, replacing any with its id.
    void CreateAndroid18H();

protected:
    void Awake() override;

private:
    std::optional<LocalNotifications> notifications_;
};

}  // namespace korvane
