/*
 * Sends log lines to one process-wide destination, an installed sink or else stderr. The level
 * shorthands meet in Write, which drops lines below the minimum before it takes the lock and picks
 * the destination. LogCapture borrows the sink slot for its lifetime and then puts back what it
 * found.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace korvane {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

// Lines may come from several threads (the sound output opens on one of its own).
std::recursive_mutex& Writing() {
    // Recursive, because a sink runs with the lock held and may itself log or swap sinks on the
    // same thread.
    static std::recursive_mutex writing;
    return writing;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

std::string_view Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevel()) return;
    const std::lock_guard lock(Writing());
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const std::string_view prefix = Prefix(level);
    // A string_view need not end in a null character, so each length is passed as the precision.
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
                 static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    const std::lock_guard lock(Writing());
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a capture cannot be copied.
    previous_ = Log::SetSink([this](LogLevel, std::string_view message) {
        text_.append(message);
        text_.push_back('\n');
        ++lines_;
    });
}

// Nested captures must end in reverse order, or an older sink replaces one still in use.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
    return text_.find(fragment) != std::string::npos;
}

}  // namespace korvane
