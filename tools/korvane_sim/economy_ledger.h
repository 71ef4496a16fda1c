#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace korvane::sim {

// Where a simulated player's gold, diamonds and troops come from.
enum class Source {
    WinGold,          // the level's gold and diamonds
    WinBonus,         // the x nXGold claim after a win (free for the first wins of a day, then a video)
    LossGold,         // the consolation of a lost battle
    DailyReward,
    VipReward,        // the mission page's daily diamonds
    Spin,             // the free spin
    VideoSpin,
    MissionPass,      // both tracks of the mission pass
    Treasure,         // the chests opened with keys, and with the keys of a video
    MysteryChest,     // video
    FlashTroop,       // video
    FreeMarketTroop,  // the market's first troop of the day
    FreeShopMoney,    // video: the shop's free gold and gems
    FreeNoviceChest,  // video
    FreePack,         // video: the common pack of a player who cannot pay for it
    Count
};

// What they spend it on.
enum class Sink {
    CommonPack,
    RarePack,
    MarketForGold,
    MarketForDiamonds,
    NoviceChest,
    AdeptChest,
    Count
};

inline constexpr std::size_t kSourceCount = static_cast<std::size_t>(Source::Count);
inline constexpr std::size_t kSinkCount = static_cast<std::size_t>(Sink::Count);

inline constexpr std::array<std::string_view, kSourceCount> kSourceNames = {
    "win",          "win bonus",   "loss",        "daily reward", "vip diamonds",      "spin",         "video spin",
    "mission pass", "treasure",    "mystery chest", "flash troop", "free market troop", "free shop money",
    "free novice chest", "free pack"};
inline constexpr std::array<std::string_view, kSinkCount> kSinkNames = {
    "common pack", "rare pack", "market (gold)", "market (diamonds)", "novice chest", "adept chest"};

// Gold, diamonds and troop strength (the sum of 2^level, as Formation::CountSum counts an
// army) moved by one source or sink. Spending counts what was paid as positive amounts.
struct Flow {
    double gold = 0.0;
    double diamonds = 0.0;
    double troops = 0.0;
    int times = 0;

    void Add(const Flow& more) {
        gold += more.gold;
        diamonds += more.diamonds;
        troops += more.troops;
        times += more.times;
    }
};

// A player's flows at one level; plain data, so it travels between processes as bytes.
struct Ledger {
    std::array<Flow, kSourceCount> income{};
    std::array<Flow, kSinkCount> spending{};
    int videos = 0;
    double playSeconds = 0.0;  // battles, the home screens between them and the videos

    Flow& operator[](Source source) { return income[static_cast<std::size_t>(source)]; }
    Flow& operator[](Sink sink) { return spending[static_cast<std::size_t>(sink)]; }

    void Add(const Ledger& more) {
        for (std::size_t i = 0; i < kSourceCount; ++i) income[i].Add(more.income[i]);
        for (std::size_t i = 0; i < kSinkCount; ++i) spending[i].Add(more.spending[i]);
        videos += more.videos;
        playSeconds += more.playSeconds;
    }
};

}  // namespace korvane::sim
