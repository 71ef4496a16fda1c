#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace korvane {
namespace {

// The sound output opens on a thread of its own and logs from there while the window opens.
TEST(Log, LinesFromSeveralThreadsAreAllKeptWhole) {
    LogCapture log;
    constexpr int kThreads = 4, kLines = 2000;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info("writer " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(log.LineCount(), kThreads * kLines);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_TRUE(log.Contains("writer " + std::to_string(t) + " line " + std::to_string(kLines - 1) + "\n")) << t;
}

}  // namespace
}  // namespace korvane
