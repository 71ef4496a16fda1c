#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/surface_ptr.h"

namespace korvane {

// A decoded picture: RGBA32 pixels in storage, seen by SDL as a surface that points at them.
struct Picture {
    std::unique_ptr<std::uint8_t[]> storage;
    SurfacePtr surface;

    explicit operator bool() const { return surface != nullptr; }
};

// The picture over storage that holds width x height RGBA pixels, rows packed; nothing, and
// why, when SDL makes no surface of them.
Picture RgbaPicture(std::unique_ptr<std::uint8_t[]> storage, std::uint32_t width, std::uint32_t height,
                    std::string& why);

}  // namespace korvane
