/*
 * Turns an atlas's metadata JSON into a sprite table and a page table, and writes the JSON for the
 * packed result. ReadMeta parses the file and hands its parts to ReadPages and ReadSprite, which
 * stop at the first bad value; it puts the file name in front of their reason. PageOf works on the
 * filled page table, and WriteAtlasJson takes sprites that already have a place.
 */
#include "meta.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/json_reader.h"

namespace atlas {
namespace {

using nlohmann::json;

// Takes an array of exactly N elements. out is filled on the way, so a bad third element leaves
// the first two written; a caller must not use out after false.
template <typename T, std::size_t N>
bool ReadArray(const json& v, std::array<T, N>& out) {
    if (!v.is_array() || v.size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        // Only a number T holds as it is: no fraction into an int, nothing out of range.
        if (!v[i].is_number() || !korvane::JsonFit<T>::Misfit(v[i]).empty()) {
            return false;
        }
        out[i] = v[i].get<T>();
    }
    return true;
}

bool ReadSprite(const std::string& name, const json& v, SpriteMeta& m, std::string& why) {
    if (!v.is_object()) {
        why = name + ": expected an object";
        return false;
    }
    for (const auto& [key, value] : v.items()) {
        bool ok = true;
        if (key == "size") {
            std::array<int, 2> size{};
            ok = ReadArray(value, size) && size[0] > 0 && size[1] > 0;
            m.size = size;
        } else if (key == "border") {
            ok = ReadArray(value, m.border);
            for (int b : m.border) {
                ok = ok && b >= 0;
            }
        } else if (key == "pivot") {
            ok = ReadArray(value, m.pivot);
        } else if (key == "ppu") {
            // The type test comes first because get<double> throws on a value that is not a
            // number.
            ok = value.is_number() && value.get<double>() > 0.0;
            if (ok) {
                m.ppu = value.get<double>();
            }
        } else {
            // A misspelled key is an error; if it were skipped, the default would stay in place
            // with no sign.
            why = name + ": unknown key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            why = name + ": bad \"" + key + "\"";
            return false;
        }
    }
    return true;
}

bool ReadPages(const json& v, PageTable& pages, std::string& why) {
    if (!v.is_object()) {
        why = "\"pages\" must be an object of page name -> sprite name prefixes";
        return false;
    }
    for (const auto& [page, prefixes] : v.items()) {
        // An empty name is refused because PageOf returns "" for the atlas's first page.
        const bool named = !page.empty() && page.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
        if (!named || !prefixes.is_array() || prefixes.empty()) {
            why = "page \"" + page + "\" needs a lower-case name and a list of sprite name prefixes";
            return false;
        }
        for (const json& prefix : prefixes) {
            if (!prefix.is_string() || prefix.get<std::string>().empty()) {
                why = "page \"" + page + "\": a prefix must be a non-empty string";
                return false;
            }
            pages[page].push_back(prefix.get<std::string>());
        }
    }
    return true;
}

}  // namespace

std::string PageOf(const std::string& sprite, const PageTable& pages) {
    std::string best;
    std::size_t longest = 0;
    for (const auto& [page, prefixes] : pages) {
        for (const std::string& prefix : prefixes) {
            // With "shop" -> "icon-shop" and "ui" -> "icon", the sprite "icon-shop-gem" matches
            // both: 9 letters set best to "shop", and 4 > 9 then fails for "ui". When two pages
            // list the same prefix, the strict > keeps the page whose name sorts first.
            if (prefix.size() > longest && sprite.starts_with(prefix)) {
                best = page;
                longest = prefix.size();
            }
        }
    }
    return best;
}

bool ReadMeta(const std::string& file, MetaTable& table, PageTable& pages, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "cannot open " + file;
        return false;
    }
    const json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = file + ": not a JSON object";
        return false;
    }
    // doc is const, and operator[] on a const object needs the key to exist, so contains has to
    // come first.
    if (doc.contains("pages") && !ReadPages(doc["pages"], pages, why)) {
        why = file + ": " + why;
        return false;
    }
    if (!doc.contains("sprites")) {
        return true;
    }
    const json& sprites = doc["sprites"];
    if (!sprites.is_object()) {
        why = file + ": \"sprites\" must be an object";
        return false;
    }
    for (const auto& [name, value] : sprites.items()) {
        // A new m for each sprite, so the keys it leaves out get the defaults and not the previous
        // sprite's values.
        SpriteMeta m;
        if (!ReadSprite(name, value, m, why)) {
            why = file + ": " + why;
            return false;
        }
        table[name] = m;
    }
    return true;
}

bool WriteAtlasJson(const std::string& file, const std::vector<std::string>& images,
                    const std::vector<Placed>& sprites, std::string& why) {
    // One sprite a line, so a diff of two builds reads well.
    std::string text = "{\n  \"pages\": " + json(images).dump() + ",\n  \"sprites\": {";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Placed& s = sprites[i];
        // ordered_json keeps the keys in the order written here; plain json would sort them.
        const nlohmann::ordered_json entry = {
            {"page", s.page}, {"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h},
            {"border", s.meta.border},
            {"pivot", s.meta.pivot},
            {"ppu", s.meta.ppu},
        };
        // The separator goes before an entry, so the last one has no trailing comma, which JSON
        // forbids.
        text += (i == 0 ? "\n    " : ",\n    ") + json(s.name).dump() + ": " + entry.dump();
    }
    text += "\n  }\n}\n";
    std::ofstream f(file, std::ios::trunc);
    f << text;
    if (!f) {
        why = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace atlas
