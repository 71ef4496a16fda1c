#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "data/enums.h"
#include "engine/json_reader.h"

namespace korvane {

// Reads the array under field of a file's top object, one Record::FromJson per object
// element; elements of another shape are logged and skipped.
template <class Record, class List>
void ReadRecords(const nlohmann::json& object, const char* field, JsonReader& reader, List& out) {
    if (!reader.ExpectObject(object, "the file")) return;
    const auto items = object.find(field);
    if (items == object.end() || !reader.ExpectArray(*items, std::string("\"") + field + "\"")) return;
    for (const auto& item : *items) {
        if (!reader.ExpectObject(item, std::string("an entry of \"") + field + "\"")) continue;
        out.push_back(Record::FromJson(item, reader));
    }
}

// Reads a "Gold" or "Diamond" field; another text is logged and value kept.
inline void ReadCurrencyUnit(const nlohmann::json& object, std::string_view field, JsonReader& reader,
                             CurrencyUnit& value) {
    std::string text;
    if (!reader.Read(object, field, text)) return;
    if (const auto unit = ParseCurrencyUnit(text))
        value = *unit;
    else
        reader.Fail("\"" + std::string(field) + "\" is \"Gold\" or \"Diamond\", not \"" + text + "\"");
}

}  // namespace korvane
