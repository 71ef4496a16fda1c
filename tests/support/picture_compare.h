#pragma once

#include <filesystem>
#include <optional>

namespace korvane {

// The share of pixels (0..1) of two PNG files that differ by more than a small amount in
// any colour channel; nothing when either cannot be read or their sizes differ.
std::optional<double> DifferentShare(const std::filesystem::path& drawn, const std::filesystem::path& approved);

}  // namespace korvane
