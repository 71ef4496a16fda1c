#pragma once

#include <functional>
#include <initializer_list>

#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

// A row of tabs, each an object with a Button and a "noti" child.
// Calls onTab(i) when tab i is tapped.
void WireTabs(const PartObjects& tabs, Subscriptions& owner, const std::function<void(int)>& onTab);
// Lights tab i's "noti" when lit[i] is set.
void ShowTabNotices(const PartObjects& tabs, std::initializer_list<bool> lit);
// Shows page id and no other; the other tabs' images fade to inactiveAlpha.
void ShowTabPage(const PartObjects& pages, const PartObjects& tabs, int id, float inactiveAlpha);

}  // namespace korvane
