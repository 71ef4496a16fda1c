#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace korvane {

// The JSON-lines file a service stand-in records its events in, one line per send:
// {"time": local time, "service": name, "event": name, "params": {...}}. The file is
// opened on the first write and flushed after every line, so it can be followed while
// the game runs. A file that cannot be opened or written is reported once; later
// events of that service are dropped and the game goes on.
class EventLinesFile {
public:
    EventLinesFile(std::filesystem::path file, std::string service);

    void Write(std::string_view event, const nlohmann::ordered_json& params);

private:
    bool Open();
    void GiveUp(std::string_view reason);

    std::filesystem::path file_;
    std::string service_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace korvane
