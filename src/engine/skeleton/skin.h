#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/attachment.h"

namespace korvane {

// A named set of attachments: for each slot, attachment name -> attachment. A skeleton
// looks an attachment up in its current skin first, then in the "default" skin.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    const std::string& Name() const { return name_; }

    // Replaces an attachment of that name in that slot.
    void Add(int slot, std::unique_ptr<Attachment> attachment);
    const Attachment* Find(int slot, std::string_view name) const;
    // Every attachment, slot by slot.
    void ForEach(const std::function<void(int slot, const Attachment&)>& visit) const;
    int Count() const;

private:
    using SlotAttachments = std::map<std::string, std::unique_ptr<Attachment>, std::less<>>;

    std::string name_;
    std::vector<SlotAttachments> slots_;
};

}  // namespace korvane
