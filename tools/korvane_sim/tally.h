#pragma once

#include <utility>

#include "korvane_sim/economy_ledger.h"

namespace korvane::sim {

// The player's gold, diamonds and troop strength (camp and barrack) now.
struct Holdings {
    int gold = 0;
    int diamonds = 0;
    int troops = 0;

    static Holdings Now();
};

// Runs action and books what it moved: income as the amounts gained, spending as the
// amounts paid (and the troops got for them).
template <class Action>
void Book(Flow& flow, int moneySign, Action&& action) {
    const Holdings before = Holdings::Now();
    std::forward<Action>(action)();
    const Holdings after = Holdings::Now();
    flow.gold += moneySign * (after.gold - before.gold);
    flow.diamonds += moneySign * (after.diamonds - before.diamonds);
    flow.troops += after.troops - before.troops;
    ++flow.times;
}

template <class Action>
void Earn(Flow& flow, Action&& action) {
    Book(flow, 1, std::forward<Action>(action));
}

template <class Action>
void Spend(Flow& flow, Action&& action) {
    Book(flow, -1, std::forward<Action>(action));
}

}  // namespace korvane::sim
