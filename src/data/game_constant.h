/*
 * Collects the numbers, content paths, names and player-facing texts that the game shares, as
 * compile-time constants without state. The texts are views of string literals, so they stay valid
 * for the whole run, but joining two of them needs a std::string first, as AssetManager and
 * LevelConfig do. Many are lookup keys whose counterpart is in content or in a stored profile, so
 * a changed value has to be matched there. Path constants that end in a slash are prefixes to
 * append a file name to.
 */
#pragma once

#include <functional>
#include <string_view>

namespace korvane {

// Game-wide constants by family.
struct GameConstant {
    using GameCallback = std::function<void()>;

    // Limits and amounts.
    static constexpr int MAX_UNIT_COUNT = 4;
    // The pictures stop changing well before this level: TroopFileName caps them at 4, or 2 for
    // some classes, so an Archer of level 4 and one of level 10 share a template.
    static constexpr int MAX_UNIT_LEVEL = 10;
    // Must stay MAX_ROW_CAMP times MAX_COLUMN_CAMP, 3 * 5 = 15, as it is written out and not
    // derived. DEFAULT_CAMP has the same number of entries: its 14 commas separate 15 positions.
    static constexpr int MAX_SLOT_COUNT = 15;
    static constexpr int MAX_ROW_CAMP = 3;
    static constexpr int MAX_COLUMN_CAMP = 5;
    static constexpr int MAX_DAILY_GIFT_COUNT = 7;
    static constexpr int MAX_EXP = 1000;
    static constexpr int MAX_LEVEL_MISSION = 20;
    static constexpr int MAX_KEY_COUNT = 3;
    // The highest level a profile reaches; the level counter stops there.
    static constexpr int MAX_MAP_LEVEL = 1'000'000;
    static constexpr int LEVEL_TUTORIAL_MERGE = 1;
    static constexpr int VIP_GEM_REWARD = 200;
    static constexpr int VIP_MAX_ADS_REWARD_FREE_PER_DAY = 10;
    static constexpr int PRICE_UNIT_PACK_COMMON = 2000;
    static constexpr int PRICE_UNIT_PACK_RARE = 5000;
    // Does not bound the level table: LevelConfig sizes that from the highest numbered level file
    // it accepts.
    static constexpr int COUNT_TOTAL_LEVEL = 100;
    static constexpr int DEFAULT_GOLD = 1000;
    static constexpr int DEFAULT_REWARD_LOSE = 200;
    static constexpr int DEFAULT_REWARD_GOLD_WIN = 1000;
    static constexpr int DEFAULT_REWARD_DIAMOND_WIN = 0;
    static constexpr int DEFAULT_REWARD_PER_UNIT = 10;
    // With the minimum below, this spans 5 units around a middle of -1, not 0.
    static constexpr float MAP_BOUNDARY_Y_MAX = 1.5f;
    static constexpr float MAP_BOUNDARY_Y_MIN = -3.5f;

    // Camp layout defaults, in their stored forms.
    static constexpr std::string_view DEFAULT_CAMP = "SwordMan-1,,,,,,SwordMan-1,,,,SwordMan-1,,,,";
    // Slot indices counted from 0: in rows of five, the first three columns of each of the three
    // rows. The troops of DEFAULT_CAMP, at positions 0, 6 and 10, all stand on slots listed here;
    // keep that true when changing either text.
    static constexpr std::string_view DEFAULT_ACTIVE_SLOTS = "0,1,2,5,6,7,10,11,12";
    // Class and level are joined by a colon here but by a hyphen in DEFAULT_CAMP, so the two forms
    // cannot be exchanged.
    static constexpr std::string_view DEFAULT_UNITS_UNLOCKED = "SwordMan:1";

    // Scenes.
    static constexpr std::string_view SCENE_LOADING = "Loading";
    static constexpr std::string_view SCENE_HOME = "Home";
    static constexpr std::string_view SCENE_GAME = "InGame";

    // Content paths.
    static constexpr std::string_view FOLDER_CONFIG_UNIT = "config-unit";
    static constexpr std::string_view PATH_CONFIG_CHEST = "config-chest";
    // The two mission lists and the two reward lists are loaded one by one, so a missing file
    // empties its own list and leaves the other three alone.
    static constexpr std::string_view PATH_CONFIG_MISSION_DAILY = "config-mission-daily";
    static constexpr std::string_view PATH_CONFIG_MISSION_WEEKLY = "config-mission-weekly";
    static constexpr std::string_view PATH_CONFIG_MISSION_REWARD_FREE = "config-reward-mission-free";
    static constexpr std::string_view PATH_CONFIG_MISSION_REWARD_PREMIUM = "config-reward-mission-premium";
    // SetLevelSourceFile appends a bare file name to this, so the slash must stay; without it
    // "level-3" would become "levelslevel-3".
    static constexpr std::string_view PATH_LEVELS = "levels/";
    // Follows PATH_LEVELS directly, and what comes after it must be a number: "levels/level-12" is
    // level 12. LevelConfig ignores listed files that lack this prefix, and logs those that have
    // it without a valid number.
    static constexpr std::string_view PREFIX_FILE_LEVEL_CONFIG = "level-";
    static constexpr std::string_view PATH_UNIT_GROUPS_CANVAS = "unit-groups/canvas/";
    // Takes the same file names as the canvas folder, so a template added to one needs its
    // counterpart in the other: a level-5 Viking is "viking-2" in both.
    static constexpr std::string_view PATH_UNIT_GROUPS_SPRITE = "unit-groups/sprite/";
    static constexpr std::string_view PATH_OBJECT = "objects/";

    // Animations and animation events.
    static constexpr std::string_view ANIM_UNIT_IDLE = "idle";
    static constexpr std::string_view ANIM_UNIT_RUN = "run";
    static constexpr std::string_view ANIM_UNIT_WALK = "walk";
    static constexpr std::string_view ANIM_UNIT_FLY = "fly";
    static constexpr std::string_view ANIM_UNIT_DEAD = "dead";
    static constexpr std::string_view ANIM_UNIT_DEAD_2 = "dead2";
    static constexpr std::string_view ANIM_UNIT_SKILL_1 = "skill_1";
    static constexpr std::string_view ANIM_NINJA_JUMP_UP = "jump_up";
    static constexpr std::string_view ANIM_NINJA_JUMP_DOWN = "jump_down";
    static constexpr std::string_view EVENT_ANIM_ATTACK = "attack";
    static constexpr std::string_view ANIM_SCENE_TRANSITION_IN = "scene-transition-in";
    static constexpr std::string_view ANIM_SCENE_TRANSITION_OUT_GAME = "scene-transition-out-game";
    static constexpr std::string_view ANIM_SCENE_TRANSITION_OUT_HOME = "scene-transition-out-home";

    // Skins, tags and object names.
    static constexpr std::string_view SKIN_BLUE = "blue_";
    // A prefix like SKIN_BLUE, which is completed with the troop's level, as in "blue_3" for level
    // 3.
    static constexpr std::string_view SKIN_RED = "red_";
    static constexpr std::string_view TAG_BODY = "Body";
    static constexpr std::string_view NAME_TUTORIAL = "tutorial";
    static constexpr std::string_view NAME_MASK = "mask-tutorial";

    // Sounds.
    static constexpr std::string_view AUDIO_BG_HOME = "bg-home";
    static constexpr std::string_view AUDIO_BG_INGAME_PREPARE = "bg-ingame-prepare";
    static constexpr std::string_view AUDIO_BG_INGAME = "bg-ingame";
    static constexpr std::string_view AUDIO_CLICK = "click";
    static constexpr std::string_view AUDIO_WIN = "win";
    static constexpr std::string_view AUDIO_LOSE = "lose";
    static constexpr std::string_view AUDIO_UI_BONUS = "ui-bonus";
    static constexpr std::string_view AUDIO_SPIN = "ui-spin";
    static constexpr std::string_view AUDIO_MERGE_TROOP = "ui-merge-troop";
    static constexpr std::string_view AUDIO_CONFFETTI = "conffetti";
    static constexpr std::string_view AUDIO_SKILL_INTRO = "skill-intro";

    // Mission counters.
    static constexpr std::string_view MISSION_KEY_LOGIN = "login";
    static constexpr std::string_view MISSION_KEY_PLAY = "play";
    static constexpr std::string_view MISSION_KEY_RECRUIT = "recruit";
    static constexpr std::string_view MISSION_KEY_MERGE = "merge";
    static constexpr std::string_view MISSION_KEY_SPIN = "spin";
    static constexpr std::string_view MISSION_KEY_EARN_GOLD = "earn-gold";
    static constexpr std::string_view MISSION_KEY_BUY_TROOP = "buy-troop";

    // Texts shown to the player.
    static constexpr std::string_view MESSAGE_NO_ADS = "No Video ads are available at the moment";
    // Promises another attempt at saving, so it fits only a failure that may pass. The four texts
    // after it tell the player that progress will not be saved, and must not be swapped with it.
    static constexpr std::string_view MESSAGE_SAVE_FAILED =
        "Your progress could not be saved. Free some disk space and it will be saved again.";
    static constexpr std::string_view MESSAGE_SAVES_READ_ONLY =
        "Your progress will not be saved: the save folder cannot be written.";
    // Asks for a restart, unlike MESSAGE_SAVE_FAILED, although both tell the player to free disk
    // space.
    static constexpr std::string_view MESSAGE_SAVES_NO_SPACE =
        "Your progress will not be saved: the disk is full. Free some space and start the game again.";
    static constexpr std::string_view MESSAGE_SAVES_IN_USE =
        "Korvane is already running. Progress made in this window will not be saved.";
    static constexpr std::string_view MESSAGE_SAVES_UNAVAILABLE =
        "Your progress will not be saved: no save folder can be used.";
    static constexpr std::string_view INSTRUCTION_MERGE = "MOVE IDENTICAL TROOPS TOGETHER TO MERGE THEM!";
    static constexpr std::string_view INSTRUCTION_DEPLOY = "SELECT A SLOT TO DEPLOY THE UNIT!";

    // Rewarded-video placements.
    static constexpr std::string_view ADS_GET_FREE_UNIT_PACK = "ads-get-free-unit-pack";
    static constexpr std::string_view ADS_SPIN = "ads-spin";
    static constexpr std::string_view ADS_GET_FREE_KEYS = "ads-get-free-keys";
    static constexpr std::string_view ADS_BONUS_GOLD = "ads-bonus-gold";
    static constexpr std::string_view ADS_MYSTERY_CHEST = "ads-mystery-chest";
    static constexpr std::string_view ADS_FREE_NOVICE_CHEST = "ads-free-novice-chest";
    static constexpr std::string_view ADS_GET_FREE_MONEY_IN_SHOP = "ads-free-money-shop";
    static constexpr std::string_view ADS_REFRESH_SHOP_OFFER = "ads-refresh-shop-offer";
    static constexpr std::string_view ADS_GET_FLASH_TROOP = "ads-get-flash-troop";

    // Profile storage keys.
    static constexpr std::string_view PLAYER_PREF_LAST_DAY_ACCESS = "last-day-access";
    // Like the other storage keys, this names a value in existing profiles: once the text changes,
    // what was saved under the old key is not found under the new one.
    static constexpr std::string_view PLAYER_PREF_LAST_TIME_ACCESS = "last-time-access";
    static constexpr std::string_view PLAYER_PREF_TIME_REMAIN_SPIN = "time-remain-spin";
    static constexpr std::string_view PLAYER_PREF_LAST_DAY_OPEN_SHOP_OFFER = "last-day-open-shop-offer";
    static constexpr std::string_view PLAYER_PREF_MAP_LEVEL = "map-level";
    static constexpr std::string_view PLAYER_PREF_EXTRA_SLOTS = "extra-slots";
    // The place in the text is the camp position, so empty entries between commas count:
    // "SwordMan-1,,Archer-2" puts troops at 0 and 2.
    static constexpr std::string_view PLAYER_PREF_CAMP = "camp";
    static constexpr std::string_view PLAYER_PREF_BARRACK = "barrack";
    static constexpr std::string_view PLAYER_PREF_USER_COIN = "user-coin";
    static constexpr std::string_view PLAYER_PREF_USER_DIAMOND = "user-diamond";
    static constexpr std::string_view PLAYER_PREF_FIRST_TIME_OPEN_UNIT_PACK = "first-time-open-unit-pack";
    static constexpr std::string_view PLAYER_PREF_FIRST_TIME_OPEN_BARRACK = "first-time-open-barrack";
    static constexpr std::string_view PLAYER_PREF_FIRST_TIME_OPEN_GAME = "first-time-open-game";
    static constexpr std::string_view PLAYER_PREF_IS_FIRST_TIME_SHOW_SKILL = "is-first-time-show-skill";
    static constexpr std::string_view PLAYER_PREF_ATTENDANCE_DAY = "attendance-day";
    static constexpr std::string_view PLAYER_PREF_CHECKED_IN = "checked-in";
    static constexpr std::string_view PLAYER_PREF_LIST_ITEM_OFFER = "list-item-offer";
    static constexpr std::string_view PLAYER_PREF_KEY_COUNT = "key-count";
    static constexpr std::string_view PLAYER_PREF_FREE_COUNT_SPECIAL_CHEST = "free-count-special-chest";
    static constexpr std::string_view PLAYER_PREF_FREE_COUNT_SHOP_GOLD = "free-count-shop-gold";
    static constexpr std::string_view PLAYER_PREF_FREE_COUNT_SHOP_DIAMOND = "free-count-shop-diamond";
    static constexpr std::string_view PLAYER_PREF_SOUND = "sound-setting";
    static constexpr std::string_view PLAYER_PREF_MUSIC = "music-setting";
    static constexpr std::string_view PLAYER_PREF_VIBRA = "vibra-setting";
    static constexpr std::string_view PLAYER_PREF_FEATURE_UNLOCK = "feature-unlock";
    static constexpr std::string_view PLAYER_PREF_UNLOCK_BARRACK = "is-unlock-barrack";
    // Holds class names in the form of DEFAULT_UNITS_UNLOCKED. ParseUnitClass is case-sensitive,
    // so renaming a class would make GetRandomUnitUnlocked log and pass over its stored entry.
    static constexpr std::string_view PLAYER_PREF_UNITS_UNLOCKED = "units-unlocked";
    static constexpr std::string_view PLAYER_PREF_COUNT_TIME_GET_REWARD_WITHOUT_WATCH_ADS_IN_DAY =
        "n-time-get-reward-without-watch-ads-in-day";
    static constexpr std::string_view PLAYER_PREF_N_CONSECUTIVE_LOSE_TIME = "n-consecutive-lose-time";
    static constexpr std::string_view PLAYER_PREF_IS_PICK_UP_KEY = "is-pick-up-key";
    static constexpr std::string_view PLAYER_PREF_TIME_REMAIN_SALE_OFF_GOLD = "time-remain-sale-off-gold";
    static constexpr std::string_view PLAYER_PREF_TIME_REMAIN_SALE_OFF_DIAMOND = "time-remain-sale-off-diamond";
};

}  // namespace korvane
