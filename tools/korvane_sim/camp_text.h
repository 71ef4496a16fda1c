#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {
struct UnitGroupInfo;
}

namespace korvane::sim {

// The camp's text form, as the profile stores it: 15 positions row-major
// ("SwordMan-3,,Archer-2,..."). Reading needs the unit table; missing trailing positions
// are empty. On a bad text the result is empty and error says why.
std::vector<UnitGroupInfo*> ParseCamp(std::string_view text, std::string& error);
std::string CampText(const std::vector<UnitGroupInfo*>& camp);
// The army strength of Formation::CountSum: the sum of 2^level over the troops.
int Strength(const std::vector<UnitGroupInfo*>& troops);

}  // namespace korvane::sim
