/*
 * Checks that a push service keeps its registration token in the preference store and that the log
 * mentions the token's arrival without showing it. Each store stands for one device, so two
 * services over the same store act as two runs on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/event.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/world.h"
#include "services/fcm_manager.h"
#include "services/push_messaging.h"

namespace korvane {
namespace {

// The token a started service hands out.
std::string TokenOf(PushMessaging& messaging) {
    Subscriptions owner;
    std::string token;
    // Subscribing has to come before Start: the token is returned as soon as Start is done, so it
    // must be announced during that call.
    messaging.onTokenReceived.Subscribe(owner, [&](const std::string& t) { token = t; });
    messaging.Start();
    return token;
}

TEST(PushMessagingTest, TheTokenIsKeptFromRunToRunAndDiffersBetweenDevices) {
    PreferenceStore device;
    PreferenceStore otherDevice;
    PushMessaging firstRun(&device);
    const std::string token = TokenOf(firstRun);
    EXPECT_EQ(token.size(), 32u);
    PushMessaging laterRun(&device);
    EXPECT_EQ(TokenOf(laterRun), token);
    PushMessaging elsewhere(&otherDevice);
    EXPECT_NE(TokenOf(elsewhere), token);
}

TEST(FCMManagerTest, LogsTheTokenArrivalWithoutTheTokenAndEachMessageSender) {
    PreferenceStore store;
    LogCapture log;
    World world;
    world.SetStore(&store);
    FCMManager& manager = FCMManager::Instance();
    world.Step(1.0f / 60.0f);
    manager.Messaging().Deliver({"1234567890"});

    const std::string token = store.GetString(PushMessaging::kTokenKey);
    // With an empty token the check below that the log lacks it would mean nothing.
    ASSERT_FALSE(token.empty());
    EXPECT_TRUE(log.Contains("registration token")) << log.Text();
    EXPECT_FALSE(log.Contains(token)) << log.Text();
    EXPECT_TRUE(log.Contains("Received a new message from: 1234567890\n")) << log.Text();
}

}  // namespace
}  // namespace korvane
