#include "sources/Features/Arenas/RatingArena/UI/Battle/BattlePage_RatingArena.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <string>

namespace battle::ui {
namespace {

using Align = UIElement::Align;
using rating_arena::ui::RatingArenaMainPopup;

constexpr unsigned short kSeasonEndedEvent = 232;
constexpr const char* kShowHUD = "ShowHUD";
constexpr const char* kHideHUD = "HideHUD";
// The enemy's half of the HUD, which the defence arrangement has no use for.
constexpr const char* kEnemyHUD[] = {"VS", "OpponentAurasBtn", "ArmyPower_1", "EnemyArmyBtn"};

class CreatorBattlePage_RatingArena : public GamePageCreator {
public:
    CreatorBattlePage_RatingArena() : GamePageCreator(BattlePage_RatingArena::ParamTypes::ids()) {
        PagePrerequisites::_reg(this);
    }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new BattlePage_RatingArena(); }
    UniParam<128u> getCreationParam() const override {
        return UniParam<128u>(KRUBattlePage::getRequiredPacks());
    }

private:
    std::string mName = BattlePage_RatingArena::kPageName;
    std::string mCategory;
};

// Which mode the page's HUD patterns were registered for.
bool gPatternsForDefence = false;

void moveBy(ui_effects::EffectInfo& info, const char* path, const glm::vec2& offset, bool show) {
    info.steps.push_back(show ? lib::showStep(path, offset, 0.3f) : lib::hideStep(path, offset, 0.3f));
}

void goToModeMap() {
    page_context::gotoPageAfterContext(page_context::PageInfo(war_base::ui::ModeMapPage::getPageName()));
}

} // namespace

void BattlePage_RatingArena::_onShow() {
    api::BattleContext* context = api::BattleContext::get();
    TOLMAR_SOFT_ASSERT(context->getFeatureType() == gameAPI::Feature::Type::RatingArena);
    mIsDefenceMode = context->getSquad(Team::Right).getFormation().getUnits().empty();
    regEvent(kSeasonEndedEvent, [this](void*) {
        // The season ended while the player arranged his defence.
        if (mIsDefenceMode)
            goToModeMap();
    });
    KRUBattlePage::_onShow();
    rating_arena::api::RatingArenaRatingLogic* rating = rating_arena::api::RatingArenaRatingLogic::get();
    if (rating && rating->getPlayers().empty()) {
        std::weak_ptr<const int> alive = getLivenessToken();
        const uint32_t request = rating->requestRatings([this, alive] {
            if (!alive.expired())
                mRatingsRequest = 0;
        });
        mRatingsRequest = request;
    }
}

void BattlePage_RatingArena::_onClose() {
    if (mRatingsRequest != 0)
        gameAPI::protocol::_cancelRequest(mRatingsRequest);
    mRatingsRequest = 0;
    KRUBattlePage::_onClose();
}

void BattlePage_RatingArena::_matchPatternsToMode() {
    if (gPatternsForDefence == mIsDefenceMode)
        return;
    ui_effects::removePattern(getName(), kShowHUD);
    ui_effects::removePattern(getName(), kHideHUD);
    gPatternsForDefence = mIsDefenceMode;
}

void BattlePage_RatingArena::_initShowUIEffect() {
    _matchPatternsToMode();
    if (mIsDefenceMode && !ui_effects::hasPattern(getName(), kShowHUD)) {
        ui_effects::EffectInfo info(getName(), kShowHUD);
        for (const char* path : {"__content.ArmyPower_0", "__content.PlayerAurasBtn", "__content.CloseBtn",
                                 "__content.HelpBtn", "__content.FormationBtn", "__content.AutoSelectBtn"})
            moveBy(info, path, {0.0f, 50.0f}, true);
        for (const char* path : {"__content.Units.Scroller", "__content.Units.ScrollerBack",
                                 "__content.Units.UCTabs", "__content.Units.Tabs"})
            moveBy(info, path, {0.0f, -50.0f}, true);
        moveBy(info, "__content.Units.CommanderSlots", {0.0f, 50.0f}, true);
        moveBy(info, "__content.StartBtn", {0.0f, 0.0f}, true);
        moveBy(info, "__content.Girl", {50.0f, 0.0f}, true);
        ui_effects::addPattern(info);
    }
    KRUBattlePage::_initShowUIEffect();
}

void BattlePage_RatingArena::_initHideUIEffect() {
    _matchPatternsToMode();
    if (mIsDefenceMode && !ui_effects::hasPattern(getName(), kHideHUD)) {
        ui_effects::EffectInfo info(getName(), kHideHUD);
        for (const char* path :
             {"__content.ArmyPower_0", "__content.PlayerAurasBtn", "__content.CloseBtn", "__content.HelpBtn",
              "__content.FormationBtn", "__content.AutoSelectBtn", "__content.Units"})
            moveBy(info, path, {0.0f, -50.0f}, false);
        moveBy(info, "__content.StartBtn", {0.0f, 0.0f}, false);
        moveBy(info, "__content.Girl", {-50.0f, 0.0f}, false);
        ui_effects::addPattern(info);
    }
    KRUBattlePage::_initHideUIEffect();
}

void BattlePage_RatingArena::_createBeforeBattleHUD() {
    KRUBattlePage::_createBeforeBattleHUD();
    UIElement* content = getRoot() ? getRoot()->findChild("__content") : nullptr;
    if (mIsDefenceMode && content)
        _createDefenceHUD(content);
}

void BattlePage_RatingArena::_createDefenceHUD(UIElement* content) {
    for (const char* name : kEnemyHUD)
        if (UIElement* elem = content->getChild(name))
            elem->setVisible(false);
    const std::pair<const char*, glm::vec2> moved[] = {{"PlayerAurasBtn", {34.0f, 32.0f}},
                                                       {"ArmyPower_0", {125.0f, 32.0f}}};
    for (const auto& [name, pos] : moved)
        if (UIElement* elem = content->getChild(name)) {
            elem->setAlign(Align::TopLeft);
            elem->setPos(pos);
        }

    battle::ui::lib::addArenaInstructor(content, getRoot(), "IDS_RATING_ARENA_DEFENCE_HINT_TITLE",
                                        "IDS_RATING_ARENA_DEFENCE_HINT_TEXT");
}

void BattlePage_RatingArena::_createBattleHUD() {
    KRUBattlePage::_createBattleHUD();
    UIElement* content = getRoot() ? getRoot()->findChild("__content") : nullptr;
    if (!content)
        return;
    const api::AttackContext& attack = api::BattleContext::get()->getAttackContext();
    const std::pair<const char*, const gameAPI::AlienProfile*> names[] = {
        {"PlayerName", &attack.ownerProfile}, {"OpponentName", &attack.enemyProfile}};
    for (const auto& [name, profile] : names)
        if (UIElement* elem = content->getChild(name))
            if (UIPText* text = elem->findProp<UIPText>())
                text->setPlainText(profile->getName().data());
}

void BattlePage_RatingArena::_createStartButton() {
    if (!mIsDefenceMode) {
        KRUBattlePage::_createStartButton();
        return;
    }
    UIElement* apply =
        ui_lib::button::create("StartBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color3,
                               "IDS_RATING_ARENA_DEFENCE_BUTTON_APPLY", [this] { _applyDefence(); },
                               {0.0f, -80.0f - lib::getBottomInset()});
    apply->setDisabled(true, true);
    getRoot()->findChild("__content")->addChild(apply);
}

void BattlePage_RatingArena::_applyDefence() {
    api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    if (!slots || !slots->hasBattleUnits(Team::Left)) {
        InGameNotification::show(ui_tools::localize("IDS_BATTLE_NOTIFICATION_SELECT_HEROES"));
        return;
    }
    gameAPI::Formation formation;
    // Each entry is the unit's uid above its slot index.
    for (uint64_t entry : slots->getFormation())
        formation.addUnit({static_cast<uint32_t>(entry & 0xFFFFFFFFu), static_cast<uint32_t>(entry >> 32)});
    for (const api::Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(Team::Left))
        if (const auto commander = slot.getCommander())
            formation.addCommander({static_cast<uint32_t>(slot.index), commander->getUID()});
    if (rating_arena::api::RatingArenaBattleLogic* logic = rating_arena::api::RatingArenaBattleLogic::get())
        logic->saveDefenceFormation(formation);
    _leave();
}

bool BattlePage_RatingArena::_onLeaveBattle() {
    if (!mIsDefenceMode)
        return false;
    ui_popup_queue::add(
        RatingArenaMainPopup::getPageName(),
        UniParam<1024u>(RatingArenaMainPopup::TabInfo{RatingArenaMainPopup::TabType::Defence, false}),
        ui_popup_queue::Priority{1});
    goToModeMap();
    return true;
}

void registerBattlePage_RatingArena() {
    static CreatorBattlePage_RatingArena creator;
}

} // namespace battle::ui
