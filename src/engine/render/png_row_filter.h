#pragma once

#include <cstdint>
#include <string>

namespace korvane {

// Undoes the filter of row y of an RGBA picture: its filtered bytes `in` become its pixels
// in `out`, which may be `in` itself or lie before it. `up` is the row above, already
// undone (null for the first row). False, and why, for an unknown filter type.
bool UnfilterPngRow(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* up,
                    std::uint32_t rowBytes, std::uint32_t y, std::string& why);

}  // namespace korvane
