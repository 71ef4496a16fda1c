/*
 * Ties the battle's component classes to the text names by which templates refer to them.
 * RegisterBattleTypes is a flat list of calls, one per class, and includes the headers because
 * each call needs the complete type. It has to run before the first battle template that uses one
 * of these names is built. The strings are independent of the C++ names: after renaming a class,
 * its string has to stay, or the templates naming it have to change with it.
 */
#include "battle/battle_types.h"

#include "battle/archer.h"
#include "battle/arrow.h"
#include "battle/battle_field.h"
#include "battle/battle_framing.h"
#include "battle/bomb.h"
#include "battle/boomer.h"
#include "battle/fight_progress.h"
#include "battle/formation.h"
#include "battle/game_play_scene.h"
#include "battle/gandalf.h"
#include "battle/ground_broker.h"
#include "battle/iron_guard.h"
#include "battle/level_simulator_picker.h"
#include "battle/ninja.h"
#include "battle/object_key.h"
#include "battle/orc.h"
#include "battle/panel_skill.h"
#include "battle/pikeman.h"
#include "battle/popup_lose.h"
#include "battle/popup_pause.h"
#include "battle/popup_win.h"
#include "battle/shotgun.h"
#include "battle/simulator.h"
#include "battle/spear.h"
#include "battle/strong_bow.h"
#include "battle/sword_man.h"
#include "battle/thunder_ball.h"
#include "battle/thunder_chain.h"
#include "battle/triple_key.h"
#include "battle/unit_group.h"
#include "battle/viking.h"
#include "engine/templates.h"

namespace korvane {

// A new component needs its header above and a line here. Abstract bases stay out: AreaEffect, for
// one, has a pure virtual ActOn and cannot be created.
void RegisterBattleTypes() {
    Templates::RegisterType<SwordMan>("SwordMan");
    Templates::RegisterType<Archer>("Archer");
    Templates::RegisterType<IronGuard>("IronGuard");
    Templates::RegisterType<Orc>("Orc");
    Templates::RegisterType<Ninja>("Ninja");
    Templates::RegisterType<Boomer>("Boomer");
    Templates::RegisterType<Pikeman>("Pikeman");
    Templates::RegisterType<Shotgun>("Shotgun");
    Templates::RegisterType<Gandalf>("Gandalf");
    Templates::RegisterType<Viking>("Viking");
    Templates::RegisterType<BattleField>("BattleField");
    Templates::RegisterType<BattleFraming>("BattleFraming");
    Templates::RegisterType<Formation>("Formation");
    Templates::RegisterType<UnitGroup>("UnitGroup");
    // The archer holds its arrow as a template string, so the link from that template to the class
    // runs through this name.
    Templates::RegisterType<Arrow>("Arrow");
    Templates::RegisterType<ThunderBall>("ThunderBall");
    Templates::RegisterType<ThunderChain>("ThunderChain");
    Templates::RegisterType<GroundBroker>("GroundBroker");
    Templates::RegisterType<Bomb>("Bomb");
    Templates::RegisterType<Spear>("Spear");
    Templates::RegisterType<StrongBow>("StrongBow");
    Templates::RegisterType<PanelSkill>("PanelSkill");
    Templates::RegisterType<TripleKey>("TripleKey");
    Templates::RegisterType<ObjectKey>("ObjectKey");
    Templates::RegisterType<FightProgress>("FightProgress");
    Templates::RegisterType<GamePlayScene>("GamePlayScene");
    Templates::RegisterType<PopupWin>("PopupWin");
    Templates::RegisterType<PopupLose>("PopupLose");
    Templates::RegisterType<PopupPause>("PopupPause");
    Templates::RegisterType<Simulator>("Simulator");
    Templates::RegisterType<LevelSimulatorPicker>("LevelSimulatorPicker");
}

}  // namespace korvane
