/*
 * The daily reminder is checked across simulated game starts that share one preference store.
 * StartGameAt sets the clock, builds a world over that store and creates the manager, which
 * schedules the reminder if the service does not know it. The fixture's own LocalNotifications
 * reads the same store, so it sees what a finished run left behind and can also plant entries
 * before a start. The last test uses that service alone.
 */
#include "services/notification_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/world.h"
#include "services/local_notifications.h"

namespace korvane {
namespace {

class NotificationManagerTest : public ::testing::Test {
protected:
    // One run of the game over the kept store: the manager is made at start and goes
    // with the world. Returns the run's log.
    std::string StartGameAt(DateTime now) {
        clock.Set(now);
        LogCapture log;
        World world;
        // The store has to be attached before the manager is created, because creating it already
        // looks for the kept reminder.
        world.SetStore(&store);
        // Called for its effect: the first access in this world creates the manager, which does
        // the scheduling.
        NotificationManager::Instance();
        // The text is copied before the world is torn down, so nothing logged during teardown is
        // in it.
        return log.Text();
    }

    ManualClock clock{DateTime()};
    ScopedClock scoped{clock};
    // Declared before service, which works on it, and kept for the whole test, so it outlives each
    // world.
    PreferenceStore store;
    LocalNotifications service{store};
};

TEST_F(NotificationManagerTest, FirstStartSchedulesTheDailyReminderAndLaterStartsLeaveIt) {
    // Starting at 20:00 puts the reminder's hour in the past. The fire time still stays on the
    // same day, and the repeat of 86,400 seconds, one day, brings the later ones.
    const std::string first = StartGameAt(DateTime::FromCivil(2026, 5, 14, 20, 0, 0));

    const auto reminder = service.Find(NotificationManager::ID_18H);
    ASSERT_TRUE(reminder.has_value());
    EXPECT_EQ(reminder->channel, "notification-18h");
    EXPECT_EQ(reminder->notification,
              (LocalNotification{"Time to relax with Korvane now!", "Let's play and enjoy",
                                 DateTime::FromCivil(2026, 5, 14, 18, 0, 0), 86'400}))
        << "18:00 of the same day, already past, repeating daily";
    EXPECT_EQ(service.Channel("notification-18h"),
              (NotificationChannel{"Channel 18h", "Generic notifications", NotificationImportance::Default}));
    EXPECT_EQ(service.Status(NotificationManager::ID_18H), NotificationStatus::Scheduled);
    EXPECT_NE(first.find("local notification 1000 scheduled: "), std::string::npos) << first;
    EXPECT_NE(first.find("2026-05-14T18:00:00"), std::string::npos) << first;

    const std::string second = StartGameAt(DateTime::FromCivil(2026, 5, 15, 9, 30, 0));
    EXPECT_EQ(second.find("local notification 1000 "), std::string::npos) << "nothing sent: " << second;
    EXPECT_NE(second.find("local notifications kept: 1\n  1000 (scheduled): \"Time to relax"), std::string::npos)
        << "listed at start: " << second;
    // The kept fire time is still the first day's; a later start does not move it forward.
    EXPECT_EQ(service.Find(NotificationManager::ID_18H)->notification.fireTime,
              DateTime::FromCivil(2026, 5, 14, 18, 0, 0));
}

TEST_F(NotificationManagerTest, TheReminderIsMadeAgainOnlyWhenTheServiceDoesNotKnowIt) {
    const DateTime now = DateTime::FromCivil(2026, 5, 14, 12, 0, 0);
    // Due at 11:59:00, a minute before the start, with a repeat of zero, so it fires once and then
    // counts as delivered.
    const LocalNotification oneOff{"Old", "old", now.AddSeconds(-60), 0};
    struct Case {
        std::string before;
        std::function<void(PreferenceStore&, LocalNotifications&)> prepare;
        NotificationStatus statusBefore;
        bool remade;
    };
    const std::vector<Case> cases = {
        {"nothing kept", [](PreferenceStore&, LocalNotifications&) {}, NotificationStatus::Unknown, true},
        {"unreadable entry",
         [](PreferenceStore& s, LocalNotifications&) { s.SetString("local-notification-1000", "{\"fireTime\": 5"); },
         NotificationStatus::Unknown, true},
        {"entry whose repeat no number of seconds holds",
         [&](PreferenceStore& s, LocalNotifications& n) {
             // A valid entry is written first, then its text is replaced under the same key. The
             // new text is well-formed JSON, but 1e300 seconds fits no integer type, so the entry
             // is treated as unknown.
             n.Send(oneOff, "notification-18h", 1000);
             s.SetString("local-notification-1000", R"({"channel": "notification-18h", "title": "Old", "text": "old",
                 "fireTime": "2026-05-14T11:59:00", "repeatSeconds": 1e300})");
         },
         NotificationStatus::Unknown, true},
        {"one-off already delivered",
         [&](PreferenceStore&, LocalNotifications& n) { n.Send(oneOff, "notification-18h", 1000); },
         NotificationStatus::Delivered, false},
        {"one-off still to come",
         [&](PreferenceStore&, LocalNotifications& n) {
             // Any known notification with this id blocks the reminder, even a one-off with other
             // text, whether pending or delivered.
             n.Send({"Old", "old", now.AddSeconds(60), 0}, "notification-18h", 1000);
         },
         NotificationStatus::Scheduled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The cases share the fixture's store, so an entry left by one would otherwise change the
        // next.
        store.DeleteAll();
        clock.Set(now);
        {
            LogCapture quiet;
            c.prepare(store, service);
        }
        // Confirms that the preparation produced the intended state before the manager acts on it.
        EXPECT_EQ(service.Status(NotificationManager::ID_18H), c.statusBefore);

        StartGameAt(now);
        const auto kept = service.Find(NotificationManager::ID_18H);
        ASSERT_TRUE(kept.has_value());
        // Planted entries are titled "Old" and the reminder is not, so the title tells whether the
        // entry was kept or replaced.
        EXPECT_EQ(kept->notification.title == "Old", !c.remade);
        EXPECT_EQ(kept->notification.repeatSeconds, c.remade ? 86'400 : 0);
    }
}

TEST_F(NotificationManagerTest, ASendReplacesTheNotificationOfTheSameId) {
    LogCapture log;
    const DateTime at = DateTime::FromCivil(2026, 5, 14, 18, 0, 0);
    service.RegisterChannel("c", "C", "", NotificationImportance::High);
    service.Send({"First", "1", at, 0}, "c", 7);
    service.Send({"Second", "2", at.AddDays(1), 0}, "c", 7);
    // Same time and channel as the first but another id, so it is added and not a replacement:
    // three sends leave two kept.
    service.Send({"Other", "3", at, 0}, "c", 8);

    EXPECT_EQ(service.Find(7)->notification.title, "Second");
    EXPECT_EQ(service.Channel("c")->importance, NotificationImportance::High);
    // Writes the list of kept notifications to the log, where the count is checked below.
    service.LogScheduled();
    EXPECT_TRUE(log.Contains("local notification 7 replaced: \"Second\"")) << log.Text();
    EXPECT_TRUE(log.Contains("local notifications kept: 2")) << log.Text();
}

}  // namespace
}  // namespace korvane
