#pragma once

namespace korvane {

// Makes the battle's components known to template files.
void RegisterBattleTypes();

}  // namespace korvane
