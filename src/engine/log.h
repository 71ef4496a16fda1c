#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvane {

// Markers that say who has to act on a log line.
namespace LogMarker {
inline constexpr std::string_view Designer = "===NOTE FOR DESIGNER===";
inline constexpr std::string_view DesignerContent = "==NOTE FOR DESIGNER==";
inline constexpr std::string_view Dev = "=====NOTE FOR DEV:";
inline constexpr std::string_view Ads = "=========ADS:";
inline constexpr std::string_view AdsDetail = "=========ADS::";
}  // namespace LogMarker

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Lines go to stderr unless a sink is installed (tests capture them).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns the sink that was installed before.
    static Sink SetSink(Sink sink);
    // Info lines are dropped below this level (headless batch runs keep only problems).
    static void SetMinimumLevel(LogLevel level);
};

// Installs a sink that keeps every line for the lifetime of the object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return text_; }
    bool Contains(std::string_view fragment) const;
    int LineCount() const { return lines_; }

private:
    Log::Sink previous_;
    std::string text_;
    int lines_ = 0;
};

}  // namespace korvane
