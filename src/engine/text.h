#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"

namespace korvane {

class JsonReader;

// A text label. Its words are what players read and what scripts and tests check.
class Text : public ComponentOf<Text> {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& Value() const { return text_; }
    void SetValue(std::string text) { text_ = std::move(text); }

    void Read(const nlohmann::json& fields, JsonReader& reader);

private:
    std::string text_;
};

}  // namespace korvane
