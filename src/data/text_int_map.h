#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane {

// A map from text to integer that keeps the order in which keys were first added, as the
// stored "key:value;key:value" form does.
class TextIntMap {
public:
    using Entry = std::pair<std::string, int>;

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const int* Find(std::string_view key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    int* Find(std::string_view key) {
        for (auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    // Sets the value, adding the key at the end when it is new.
    void Set(std::string_view key, int value) {
        if (int* existing = Find(key))
            *existing = value;
        else
            entries_.emplace_back(std::string(key), value);
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }

    bool operator==(const TextIntMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace korvane
