#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_scripts.h"

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Tutorial/UI/Battle/BattlePageUnits_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/Debriefing/BattleDebriefingVictoryPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/QOR/QORBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/VYX/VYXBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/ZUL/ZULBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <functional>
#include <vector>

namespace tutorial_logic::ui::battle_scripts {
namespace {

using battle::Team;
using scripts::Operation;
using scripts::Target;

constexpr gameAPI::AbilityType kBomber = gameAPI::AbilityType(30);
constexpr gameAPI::AbilityType kRestoration = gameAPI::AbilityType(34);
// The lessons circle the player's fourth slot, 550 across at the view's scale.
constexpr int kCircledSlot = 3;
constexpr float kCircleSize = 550.0f;
constexpr int kFirstTargetSlot = 6;
constexpr int kPreferredTargetSlot = 7;
constexpr int kPreferredSourceSlot = 3;
constexpr steps::StepInfo kArtilleryFallback = battle_steps::kThirdBattleButton;

KRUBattlePage_Tutorial* kruPage() {
    return steps::getPage<KRUBattlePage_Tutorial>(page_manager::getCurrentPage(), false);
}

// The lesson's battle page: the tutorial form of the battle page of any mode.
BasePage* battlePage() {
    Page* page = page_manager::getCurrentPage();
    if (!page)
        return nullptr;
    if (BasePage* kru = kruPage())
        return kru;
    if (auto* qor = dynamic_cast<QORBattlePage_Tutorial*>(page))
        return qor;
    if (auto* zul = dynamic_cast<ZULBattlePage_Tutorial*>(page))
        return zul;
    return dynamic_cast<VYXBattlePage_Tutorial*>(page);
}

// A look-up of an element of the KRU page.
scripts::Lookup findOnKRUPage(std::function<UIElement*(KRUBattlePage_Tutorial&)> find) {
    return [find = std::move(find)] {
        KRUBattlePage_Tutorial* page = kruPage();
        UIElement* element = page ? find(*page) : nullptr;
        return element ? Target{page, element} : Target{};
    };
}

// An action of the KRU page; false without it.
scripts::Action actOnKRUPage(std::function<void(KRUBattlePage_Tutorial&)> act) {
    return [act = std::move(act)](const Operation&) {
        KRUBattlePage_Tutorial* page = kruPage();
        if (page)
            act(*page);
        return page != nullptr;
    };
}

// The pause of the page variants that pause their battle.
scripts::Action pausing(bool paused) {
    return [paused](const Operation&) {
        Page* page = page_manager::getCurrentPage();
        if (KRUBattlePage_Tutorial* kru = kruPage()) {
            kru->setBattlePaused(paused);
            return true;
        }
        if (auto* zul = dynamic_cast<ZULBattlePage_Tutorial*>(page)) {
            zul->setBattlePaused(paused);
            return true;
        }
        return false;
    };
}

battle::view::BattleUnitSlotsView* slotsView() {
    battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    return view ? view->getUnitSlotsView() : nullptr;
}

float viewScale(const KRUBattlePage_Tutorial& page) {
    return page.getBattlefieldZoom().x;
}

// The circle around the player's fourth slot; none without its element.
bool circleSlot(KRUBattlePage_Tutorial& page) {
    const battle::view::BattleUnitSlotsView* view = slotsView();
    const UIElement* slot = view ? view->getSlotElement(int(Team::Left), kCircledSlot) : nullptr;
    if (!slot)
        return false;
    const float scale = viewScale(page);
    lib::addOverlayCircle(slot->getAbsCenter() * scale, glm::vec2(kCircleSize * scale));
    return true;
}

std::vector<SlotFacts> ownSlotFacts() {
    std::vector<SlotFacts> facts;
    battle::api::Battlefield* battlefield = battle::api::Battlefield::findDefaultInstance();
    battle::api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    if (!slots)
        return facts;
    for (const battle::api::BattleUnitSlot& slot : slots->getSlots(Team::Left)) {
        const gameAPI::EquippedUnitWithState* unit = slot.getUnit();
        facts.push_back({slot.index, unit && gameAPI::Unit::getTypeByName(unit->getUnit().getName()) ==
                                                 gameAPI::Unit::Type::Artillery});
    }
    return facts;
}

// The artillery lesson's drag from a slot with artillery to one of the back
// slots; without such a pair the lesson goes on to its start button.
bool dragArtillery(KRUBattlePage_Tutorial& page) {
    lib::highlight(steps::getHighlighted(), false);
    steps::setHighlighted(nullptr);
    page.clearForceInputEventElements();
    page.setFakeButtonForced(true);
    const std::vector<SlotFacts> facts = ownSlotFacts();
    const std::optional<ArtilleryDrag> drag = chooseArtilleryDrag(facts);
    UIElement* root = page.getRoot();
    const battle::view::BattleUnitSlotsView* view = slotsView();
    UIElement* from = drag && view ? view->getSlotElement(int(Team::Left), drag->source - 1) : nullptr;
    UIElement* to = drag && view ? view->getSlotElement(int(Team::Left), drag->target - 1) : nullptr;
    if (!from || !to || !root) {
        steps::step(kArtilleryFallback);
        return true;
    }
    for (UIElement* slot : {from, to}) {
        slot->setDisabled(false, true);
        String path;
        slot->getPath(path, root);
        page.addForceInputEventElement(path.data());
    }
    page.updateForceInputEventElements();
    circleSlot(page);
    const float scale = viewScale(page);
    lib::setHandScale(scale);
    lib::showText("IDS_TUTORIAL_THIRD_BATTLE_HELPER_3", 2, lib::BoyAlign::Right, false);
    const glm::vec2 half =
        UIElement::getScreen() ? UIElement::getScreen()->getSize() * 0.5f : glm::vec2(0.0f);
    lib::addDragHand(from->getAbsCenter() * scale + half, to->getAbsCenter() * scale + half, false);
    return true;
}

} // namespace

std::optional<ArtilleryDrag> chooseArtilleryDrag(std::span<const SlotFacts> slots) {
    int source = 0;
    int target = 0;
    for (const SlotFacts& slot : slots) {
        const bool back = slot.number == kFirstTargetSlot || slot.number == kPreferredTargetSlot;
        if (!back && slot.artillery && source != kPreferredSourceSlot)
            source = slot.number;
        if (back && !slot.artillery && target != kPreferredTargetSlot)
            target = slot.number;
    }
    if (!source || !target)
        return std::nullopt;
    return ArtilleryDrag{source, target};
}

void registerNames() {
    scripts::setLookup("battle.page", [] {
        BasePage* page = battlePage();
        return page ? Target{page, page->getRoot()} : Target{};
    });
    scripts::setLookup("battle.startButton", [] {
        BasePage* page = battlePage();
        UIElement* button = page && page_parts::bothTeamsHaveUnits()
                                ? page_parts::revealStartButton(page->getRoot(), "__content.StartBtn")
                                : nullptr;
        return button ? Target{page, button} : Target{};
    });
    scripts::setLookup("kru.tankCard",
                       findOnKRUPage([](KRUBattlePage_Tutorial& page) { return page.getTankCard(); }));
    scripts::setLookup("kru.infantryCard",
                       findOnKRUPage([](KRUBattlePage_Tutorial& page) { return page.getInfantryCard(); }));
    scripts::setLookup("kru.placedTankSlot", findOnKRUPage([](KRUBattlePage_Tutorial& page) {
                           return page.getPlacedSlot(gameAPI::Unit::Type::Tank);
                       }));
    scripts::setLookup("kru.placedInfantrySlot", findOnKRUPage([](KRUBattlePage_Tutorial& page) {
                           return page.getPlacedSlot(gameAPI::Unit::Type::Infantry);
                       }));
    scripts::setLookup("kru.freeUnitCard",
                       findOnKRUPage([](KRUBattlePage_Tutorial& page) { return page.getFreeUnitCard(); }));
    scripts::setLookup("kru.autoSelect", findOnKRUPage([](KRUBattlePage_Tutorial& page) {
                           return page.getAutoSelectButton();
                       }));
    scripts::setLookup("kru.commandersTab", findOnKRUPage([](KRUBattlePage_Tutorial& page) -> UIElement* {
                           auto* units = dynamic_cast<BattlePageUnits_Tutorial*>(page.getUnitsPanel());
                           return units ? units->getTab(battle::ui::BattlePageUnits::UCTabTypes::Commanders)
                                        : nullptr;
                       }));
    scripts::setLookup("kru.commanderCard.bomber", findOnKRUPage([](KRUBattlePage_Tutorial& page) {
                           return page.getCommanderCard(kBomber);
                       }));
    scripts::setLookup("kru.orderCard.bomber", findOnKRUPage([](KRUBattlePage_Tutorial& page) {
                           return page.getOrderCard(kBomber);
                       }));
    scripts::setLookup("kru.orderCard.healing", findOnKRUPage([](KRUBattlePage_Tutorial& page) {
                           return page.getOrderCard(kRestoration);
                       }));
    scripts::setLookup("victory.continue", [] {
        auto* popup =
            steps::getPage<BattleDebriefingVictoryPopup_Tutorial>(page_manager::getTopPage(), false);
        UIElement* button = popup ? popup->getContinueButton() : nullptr;
        return button ? Target{popup, button} : Target{};
    });
    scripts::setAction("battle.disableSlots",
                       actOnKRUPage([](KRUBattlePage_Tutorial& page) { page.setUnitSlotsDisabled(true); }));
    scripts::setAction("battle.pause", pausing(true));
    scripts::setAction("battle.unpause", pausing(false));
    scripts::setAction("battle.releaseFakeButton",
                       actOnKRUPage([](KRUBattlePage_Tutorial& page) { page.setFakeButtonForced(false); }));
    scripts::setAction("battle.circle", [](const Operation&) {
        KRUBattlePage_Tutorial* page = kruPage();
        return page && circleSlot(*page);
    });
    scripts::setAction("kru.dragArtillery", [](const Operation&) {
        KRUBattlePage_Tutorial* page = kruPage();
        return page && dragArtillery(*page);
    });
}

} // namespace tutorial_logic::ui::battle_scripts
