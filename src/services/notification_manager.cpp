/*
 * Sees to it that one daily reminder is stored in the world's preference store. Awake builds
 * notifications_ and calls ScheduleAndroid18H, which goes on to CreateAndroid18H only when the
 * stored status is Unknown. Both return without effect while notifications_ is empty, as it is
 * before Awake and in a world with no store.
 */
#include "services/notification_manager.h"

#include <string>

#include "engine/date_time.h"
#include "engine/log.h"
#include "engine/world.h"

namespace korvane {
namespace {

constexpr int kSecondsPerDay = 86'400;
constexpr int kReminderHour = 18;

}  // namespace

void NotificationManager::Awake() {
    Singleton<NotificationManager>::Awake();
    // The base Awake may have destroyed this object, which must then not schedule anything.
    if (Object().IsDestroyed()) return;
    PreferenceStore* store = GetWorld().Store();
    if (!store) {
        Log::Error(std::string(LogMarker::Dev) + " NotificationManager: the world has no store, so no reminder");
        return;
    }
    notifications_.emplace(*store);
    // Logged before scheduling, so the list shows what earlier runs left in the store.
    notifications_->LogScheduled();
    // The desktop stand-in plays the phone service's part, so every platform schedules.
    ScheduleAndroid18H();
}

void NotificationManager::ScheduleLocal() { ScheduleAndroid18H(); }

void NotificationManager::ScheduleAndroid18H() {
    if (!notifications_) return;
    const NotificationStatus status = notifications_->Status(ID_18H);
    // Going on would replace the stored reminder and move its fire time to the current day.
    if (status == NotificationStatus::Scheduled || status == NotificationStatus::Delivered) return;
    CreateAndroid18H();
}

void NotificationManager::CreateAndroid18H() {
    if (!notifications_) return;
    // Registered before sending, because Send warns about a channel it cannot find.
    notifications_->RegisterChannel(CHANNEL_18H, "Channel 18h", "Generic notifications",
                                    NotificationImportance::Default);
    // Today at 18:00 even when that has passed; the daily repeat carries it on.
    const DateTime fireTime = Clock::Current().Now().Date().AddSeconds(kReminderHour * 3600);
    // Created at 20:30, the reminder has a fire time two and a half hours in the past; the repeat
    // of 86,400 s is what makes its status Scheduled and not Delivered.
    notifications_->Send({"Time to relax with Korvane now!", "Let's play and enjoy", fireTime, kSecondsPerDay},
                         CHANNEL_18H, ID_18H);
}

}  // namespace korvane
