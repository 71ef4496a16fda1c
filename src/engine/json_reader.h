#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane {

// Why a JSON value cannot be held by T without a lossy or undefined conversion (a number
// out of T's range, a fraction into a whole number, a flag read as a number), or empty
// when it can. Values of another kind altogether are left to the JSON library to refuse.
template <class T>
struct JsonFit {
    static_assert(!std::is_enum_v<T>, "read enums as text and look them up");
    static std::string Misfit(const nlohmann::json&) { return {}; }
};

template <>
struct JsonFit<bool> {
    static std::string Misfit(const nlohmann::json&) { return {}; }
};

template <class T>
    requires std::is_arithmetic_v<T>
struct JsonFit<T> {
    static std::string Misfit(const nlohmann::json& value) {
        // The parser would read true as 1; a flag is no number.
        if (value.is_boolean()) return "a number is expected";
        if (!value.is_number()) return {};
        if constexpr (std::is_floating_point_v<T>) {
            const double number = value.get<double>();
            if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max()))
                return value.dump() + " is out of range";
        } else if (value.is_number_float()) {
            const double number = value.get<double>();
            if (number != std::trunc(number)) return "a whole number is expected, not " + value.dump();
            // 2^digits is exact in a double, unlike the type's maximum.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            if (!(number >= (std::is_signed_v<T> ? -limit : 0.0) && number < limit))
                return value.dump() + " is out of range";
        } else if (value.is_number_unsigned()) {
            if (std::cmp_greater(value.get<std::uint64_t>(), std::numeric_limits<T>::max()))
                return value.dump() + " is out of range";
        } else {
            const std::int64_t number = value.get<std::int64_t>();
            if (std::cmp_less(number, std::numeric_limits<T>::min()) || std::cmp_greater(number, std::numeric_limits<T>::max()))
                return value.dump() + " is out of range";
        }
        return {};
    }
};

// Containers: the first element that does not fit.
template <class T>
std::string JsonElementsMisfit(const nlohmann::json& value) {
    if (!value.is_structured()) return {};
    for (const auto& element : value) {
        std::string why = JsonFit<T>::Misfit(element);
        if (!why.empty()) return why;
    }
    return {};
}

template <class T, class Allocator>
struct JsonFit<std::vector<T, Allocator>> {
    static std::string Misfit(const nlohmann::json& value) {
        return value.is_array() ? JsonElementsMisfit<T>(value) : std::string();
    }
};

template <class T, std::size_t N>
struct JsonFit<std::array<T, N>> {
    static std::string Misfit(const nlohmann::json& value) {
        return value.is_array() ? JsonElementsMisfit<T>(value) : std::string();
    }
};

template <class T, class Compare, class Allocator>
struct JsonFit<std::map<std::string, T, Compare, Allocator>> {
    static std::string Misfit(const nlohmann::json& value) {
        return value.is_object() ? JsonElementsMisfit<T>(value) : std::string();
    }
};

// Fills record fields from a JSON object by name. A missing field keeps its default; a
// field of the wrong type or out of the field's range logs the source, the field and the
// reason, and keeps its default, so one bad value never loses the rest of the record.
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
        if (const std::string why = JsonFit<T>::Misfit(*it); !why.empty()) return WrongType(field, *it, why);
        try {
            T parsed = it->template get<T>();
            value = std::move(parsed);
            return true;
        } catch (const nlohmann::json::exception& error) {
            return WrongType(field, *it, error.what());
        }
    }

    // Read, and a number outside low .. high is refused (logged) as well.
    template <class T>
    bool ReadWithin(const nlohmann::json& object, std::string_view field, T low, T high, T& value) {
        T read = value;
        if (!Read(object, field, read)) return false;
        if (!(read >= low && read <= high))
            return OutOfRange(field, static_cast<double>(low), static_cast<double>(high));
        value = read;
        return true;
    }
    // Logs the field as outside low .. high, keeping its default; returns false.
    bool OutOfRange(std::string_view field, double low, double high);

private:
    // Logs the field as having the wrong type; returns false.
    bool WrongType(std::string_view field, const nlohmann::json& value, std::string_view reason);

    std::string source_;
    int errors_ = 0;
};

// The kinds most fields have are read by code made once, in json_reader.cpp.
#define KORVANE_JSON_READ_KINDS(declare)                                                            \
    declare(int) declare(float) declare(double) declare(bool) declare(std::string) \
        declare(std::vector<std::string>) declare(std::vector<int>) declare(std::vector<float>)
#define KORVANE_EXTERN_JSON_READ(T) \
    extern template bool JsonReader::Read<T>(const nlohmann::json&, std::string_view, T&);
KORVANE_JSON_READ_KINDS(KORVANE_EXTERN_JSON_READ)
#undef KORVANE_EXTERN_JSON_READ
extern template bool JsonReader::ReadWithin<int>(const nlohmann::json&, std::string_view, int, int, int&);
extern template bool JsonReader::ReadWithin<float>(const nlohmann::json&, std::string_view, float, float, float&);

}  // namespace korvane
