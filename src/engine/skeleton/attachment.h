#pragma once

#include <string>

namespace korvane {

enum class AttachmentType { Region };

// Something a slot can show. Owned by a skin; `index` is unique within its skeleton data
// so instances can keep per-attachment caches in flat arrays.
class Attachment {
public:
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& Name() const { return name_; }
    AttachmentType Type() const { return type_; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

protected:
    Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) {}

private:
    std::string name_;
    AttachmentType type_;
    int index_ = 0;
};

}  // namespace korvane
