/*
 * Appends events to a file as JSON lines, with Write as the way in. Write calls Open before each
 * line, which does nothing once the stream is open. A failure in either step ends in GiveUp, which
 * sets failed_, and from then on Write returns at once.
 */
#include "services/event_lines_file.h"

#include <cerrno>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/date_time.h"
#include "engine/log.h"
#include "services/local_time_text.h"

namespace korvane {

EventLinesFile::EventLinesFile(std::filesystem::path file, std::string service)
    : file_(std::move(file)), service_(std::move(service)) {}

bool EventLinesFile::Open() {
    if (out_.is_open()) return true;
    std::error_code ignored;  // a missing folder shows up as the open failing
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    // Cleared so that a nonzero value after a failed open comes from this attempt; zero selects
    // the fixed text.
    errno = 0;
    // Append mode keeps the lines of earlier runs.
    out_.open(file_, std::ios::app);
    if (out_.is_open()) return true;
    GiveUp(errno ? std::generic_category().message(errno) : "cannot open");
    return false;
}

void EventLinesFile::Write(std::string_view event, const nlohmann::ordered_json& params) {
    if (failed_ || !Open()) return;
    const nlohmann::ordered_json line = {{"time", LocalTimeText(Clock::Current().Now())},
                                         {"service", service_},
                                         {"event", event},
                                         {"params", params}};
    errno = 0;
    // An indent of -1 keeps the object on one line. The replace handler writes U+FFFD for invalid
    // UTF-8, where the default handler would throw.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Flushed before the test, so a write error shows up with this event and not with a later one.
    out_.flush();
    if (!out_) GiveUp(errno ? std::generic_category().message(errno) : "write failed");
}

void EventLinesFile::GiveUp(std::string_view reason) {
    failed_ = true;
    out_.close();
    Log::Error(std::string(LogMarker::Dev) + " the " + service_ + " events of this run are not recorded: " +
               file_.string() + ": " + std::string(reason));
}

}  // namespace korvane
