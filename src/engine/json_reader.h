#pragma once

#include <string>
#include <string_view>
#include <type_traits>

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
        // The parser would read true as 1; a flag is no number.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            if (it->is_boolean()) return WrongType(field, *it, "a number is expected");
        try {
            T parsed = it->template get<T>();
            value = std::move(parsed);
            return true;
        } catch (const nlohmann::json::exception& error) {
            return WrongType(field, *it, error.what());
        }
    }

private:
    // Logs the field as having the wrong type; returns false.
    bool WrongType(std::string_view field, const nlohmann::json& value, std::string_view reason);

    std::string source_;
    int errors_ = 0;
};

}  // namespace korvane
