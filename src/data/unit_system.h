#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "data/unit_group_info.h"

namespace korvane {

class Content;

// The unit table: one UnitGroupConfig per class, read from the config-unit files, owning
// every troop record. Records keep their identity for the whole run, also when the table
// is read again, so troops held elsewhere never dangle.
class UnitSystem {
public:
    // Reads every file of the config-unit folder anew.
    void Load(const Content& content);

    // The shared record of a troop text ("Archer-3"); null, logged, for a text that names
    // no class of the table or a level it does not list.
    UnitGroupInfo* Find(std::string_view troopText) const;
    UnitGroupInfo* Find(UnitClass unitClass, int level) const;
    // The same without logging, for callers that explain the miss themselves.
    UnitGroupInfo* TryFind(std::string_view troopText) const;
    UnitGroupInfo* TryFind(UnitClass unitClass, int level) const;

    const UnitGroupConfig* Config(std::string_view className) const;
    const std::map<std::string, UnitGroupConfig, std::less<>>& Configs() const { return configs_; }
    bool Empty() const { return configs_.empty(); }

    // Adds or replaces a class's levels (tools and tests build small tables this way).
    void Define(UnitClass unitClass, const std::vector<UnitGroupInfo>& levels);

private:
    UnitGroupInfo* Record(UnitClass unitClass, int level);

    std::map<std::string, UnitGroupConfig, std::less<>> configs_;
    std::map<std::pair<UnitClass, int>, UnitGroupInfo*> records_;
    std::deque<UnitGroupInfo> pool_;  // stable addresses
};

}  // namespace korvane
