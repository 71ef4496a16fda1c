/*
 * Keeps attachments in a vector indexed by slot, with a map by name in each place.
 */
#include "engine/skeleton/skin.h"

namespace korvane {

void Skin::Add(int slot, std::unique_ptr<Attachment> attachment) {
    if (slot < 0 || !attachment) return;
    // Slots grow on demand: adding to slot 5 first leaves 0 to 4 as empty maps, in which Find
    // finds nothing.
    if (static_cast<std::size_t>(slot) >= slots_.size()) slots_.resize(static_cast<std::size_t>(slot) + 1);
    auto& entries = slots_[static_cast<std::size_t>(slot)];
    const std::string name = attachment->Name();
    // Assigning over a taken name destroys the attachment held there, so pointers Find gave for it
    // end here.
    entries[name] = std::move(attachment);
}

const Attachment* Skin::Find(int slot, std::string_view name) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
    const auto& entries = slots_[static_cast<std::size_t>(slot)];
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : it->second.get();
}

void Skin::ForEach(const std::function<void(int slot, const Attachment&)>& visit) const {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot)
        for (const auto& [name, attachment] : slots_[slot]) visit(static_cast<int>(slot), *attachment);
}

int Skin::Count() const {
    int count = 0;
    for (const auto& entries : slots_) count += static_cast<int>(entries.size());
    return count;
}

}  // namespace korvane
