#include "sources/Features/Arenas/SingleArena/UI/Battle/BattlePage_SingleArena.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSearchOpponentsPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>

namespace battle::ui {
namespace {

using api::Battlefield;
using Align = UIElement::Align;

constexpr const char* kShowHUD = "ShowHUD";
constexpr const char* kHideHUD = "HideHUD";
constexpr float kEffectStart = 0.3f;
// The delay a staggered entry of the show adds before itself.
constexpr float kStagger = 0.1f;

single_arena::api::SingleArenaTournament* tournament() {
    single_arena::api::SingleArena* arena = single_arena::ui::lib::feature();
    return arena ? &arena->getArenaTournament() : nullptr;
}

void toModeMap() {
    page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage"));
}

} // namespace

void BattlePage_SingleArena::_onShow() {
    api::BattleContext* context = api::BattleContext::get();
    TOLMAR_SOFT_ASSERT(context->getFeatureType() == gameAPI::Feature::Type::SingleArena);
    mIsFormationMode = context->getSquad(Team::Right).getFormation().getUnits().empty();
    regEvent<game_event::Id::SingleArenaSeasonEnded>([this] {
        if (mIsFormationMode)
            toModeMap();
    });
    KRUBattlePage::_onShow();
}

bool BattlePage_SingleArena::_onUpdate(float dt) {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    const single_arena::api::SingleArenaTournament* live = tournament();
    UIElement* value =
        getRoot() ? getRoot()->getChildByPath("__content.AdditionalHeaderParam.Panel.Value") : nullptr;
    if (!mIsFormationMode && battlefield && battlefield->isStarted() && live && value)
        ui_tools::changeText(
            value,
            std::to_string(live->getBattlePointsPreview(battlefield->getBattleSeconds(), true)).c_str());
    return KRUBattlePage::_onUpdate(dt);
}

// ---- Before the battle

void BattlePage_SingleArena::_createBeforeBattleHUD() {
    KRUBattlePage::_createBeforeBattleHUD();
    if (!mIsFormationMode)
        return;
    UIElement* content = getRoot()->findChild("__content");
    for (const char* name : {"VS", "OpponentAurasBtn", "ArmyPower_1", "EnemyArmyBtn"})
        if (UIElement* elem = content->getChild(name))
            elem->setHidden(true, 0);
    for (const auto& [name, x] : {std::pair{"PlayerAurasBtn", 34.0f}, std::pair{"ArmyPower_0", 125.0f}})
        if (UIElement* elem = content->getChild(name)) {
            elem->setAlign(Align::TopLeft);
            elem->setPos({x, 32.0f});
        }
    battle::ui::lib::addArenaInstructor(content, getRoot(), "IDS_ARENA_BATTLE_HINT_TITLE",
                                        "IDS_ARENA_BATTLE_HINT_TEXT");
}

void BattlePage_SingleArena::_createStartButton() {
    UIElement* start = ui_lib::button::create(
        "StartBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color3, "IDS_ARENA_BATTLE_START",
        [this] { _startSearch(); }, {0.0f, -80.0f - lib::getBottomInset()});
    start->setDisabled(true, true);
    getRoot()->findChild("__content")->addChild(start);
}

void BattlePage_SingleArena::_startSearch() {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    const api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    if (!slots || !slots->hasBattleUnits(Team::Left)) {
        InGameNotification::show(ui_tools::localize("IDS_BATTLE_NOTIFICATION_SELECT_HEROES"));
        return;
    }
    // The feature goes only with a full enter, which leaves this page.
    single_arena::api::SingleArenaTournament* live = tournament();
    if (!TOLMAR_SOFT_ASSERT(live))
        return;
    live->setFormation(battlefield->getOwnerFormation());
    PopupPage::show(single_arena::ui::SingleArenaSearchOpponentsPopup::getPageName(), nullptr);
}

bool BattlePage_SingleArena::_onLeaveBattle() {
    if (!mIsFormationMode)
        return false;
    ui_popup_queue::add("SingleArenaLeaguesPopup", ui_popup_queue::Priority{1});
    toModeMap();
    return true;
}

// ---- The battle

void BattlePage_SingleArena::_createBattleHUD() {
    KRUBattlePage::_createBattleHUD();
    UIElement* content = getRoot()->findChild("__content");
    if (UIElement* time = content->getChild("Time"))
        time->setPos({50.0f, time->getPos().y});
    lib::addHeaderValue(content, "AdditionalHeaderParam", "icon_single_arena_point", {-50.0f, 34.0f}, 0.5f,
                        "0");
    const api::AttackContext& attack = api::BattleContext::get()->getAttackContext();
    for (const auto& [name, profile] :
         {std::pair{"PlayerName", &attack.ownerProfile}, std::pair{"OpponentName", &attack.enemyProfile}})
        if (UIElement* elem = content->getChild(name))
            elem->getProp<UIPText>()->setPlainText(profile->getName().data());
}

// ---- Effects

void BattlePage_SingleArena::_initShowUIEffect() {
    // The pattern is the page's: a page shown before in the other mode left
    // its own.
    ui_effects::removePattern(getName(), kShowHUD);
    if (mIsFormationMode) {
        struct Item {
            const char* path;
            glm::vec2 offset;
            bool staggered;
        };
        static constexpr Item kItems[] = {
            {"__content.ArmyPower_0", {0, 50}, false},
            {"__content.PlayerAurasBtn", {0, 50}, false},
            {"__content.CloseBtn", {0, 50}, false},
            {"__content.HelpBtn", {0, 50}, false},
            {"__content.FormationBtn", {0, 50}, true},
            {"__content.AutoSelectBtn", {0, 50}, false},
            {"__content.Units.Scroller", {0, -50}, true},
            {"__content.Units.ScrollerBack", {0, -50}, false},
            {"__content.Units.UCTabs", {0, -50}, false},
            {"__content.Units.Tabs", {0, -50}, false},
            {"__content.Units.CommanderSlots", {0, 50}, true},
            {"__content.StartBtn", {0, 0}, true},
            {"__content.Girl", {50, 0}, true},
        };
        ui_effects::EffectInfo info(getName(), kShowHUD);
        float start = kEffectStart;
        for (const Item& item : kItems) {
            if (item.staggered)
                start += kStagger;
            info.steps.push_back(lib::showStep(item.path, item.offset, start));
        }
        ui_effects::addPattern(info);
    }
    KRUBattlePage::_initShowUIEffect();
}

void BattlePage_SingleArena::_initHideUIEffect() {
    ui_effects::removePattern(getName(), kHideHUD);
    if (mIsFormationMode) {
        ui_effects::EffectInfo info(getName(), kHideHUD);
        for (const char* path :
             {"__content.ArmyPower_0", "__content.PlayerAurasBtn", "__content.CloseBtn", "__content.HelpBtn",
              "__content.FormationBtn", "__content.AutoSelectBtn", "__content.Units"})
            info.steps.push_back(lib::hideStep(path, {0.0f, -50.0f}, kEffectStart));
        info.steps.push_back(lib::hideStep("__content.StartBtn", glm::vec2(0.0f), kEffectStart));
        info.steps.push_back(lib::hideStep("__content.Girl", {-50.0f, 0.0f}, kEffectStart));
        ui_effects::addPattern(info);
    }
    KRUBattlePage::_initHideUIEffect();
}

void registerBattlePage_SingleArena() {
    static KRUBattlePageCreator<BattlePage_SingleArena> creator;
}

} // namespace battle::ui
