#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace korvane {

// Fills record fields from a JSON object by name. A missing field keeps its default; a
// field of the wrong type logs the source, the field and the reason, and keeps its
// default, so one bad value never loses the rest of the record.
class JsonReader {
public:
    explicit JsonReader(std::string source) : source_(std::move(source)) {}

    const std::string& Source() const { return source_; }
    bool HadErrors() const { return errors_ > 0; }
    int ErrorCount() const { return errors_; }

    // Logs a problem with this source under the designer marker.
    void Fail(std::string_view what);

    // True when the object is a JSON object; otherwise logs and returns false.
    bool ExpectObject(const nlohmann::json& value, std::string_view what);
    bool ExpectArray(const nlohmann::json& value, std::string_view what);

    template <class T>
    bool Read(const nlohmann::json& object, std::string_view field, T& value) {
        if (!object.is_object()) return false;
        const auto it = object.find(field);
        if (it == object.end() || it->is_null()) return false;
        try {
            T parsed = it->template get<T>();
            value = std::move(parsed);
            return true;
        } catch (const nlohmann::json::exception& error) {
            Fail("field \"" + std::string(field) + "\" has the wrong type (" + std::string(it->type_name()) +
                 "); keeping the default. " + error.what());
            return false;
        }
    }

private:
    std::string source_;
    int errors_ = 0;
};

}  // namespace korvane
