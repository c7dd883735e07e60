#include "sources/Features/UnitsLogic/UI/Info/units_logic_ui_library_slots.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"

#include <functional>
#include <string>

namespace units_logic::ui::lib {
namespace {

using gameAPI::Unit;

constexpr glm::vec2 kSlotSize{85.0f, 85.0f};
constexpr float kItemScale = 0.36f;
constexpr glm::vec2 kMarkerPos{42.0f, -42.0f};
constexpr float kMarkerScale = 0.6f;
constexpr uint32_t kActiveColor = 0xFF486E3Au;
constexpr uint32_t kPressedColor = 0xFF2B4322u;
constexpr uint32_t kPassiveColor = 0xFFAE9E81u;
constexpr uint32_t kEquipPossibility = 18;
constexpr uint32_t kMedalPossibility = 21;

UIElement* slotElement(const char* name, const glm::vec2& pos) {
    UIElement* slot = ui_lib::empty::create(name, kSlotSize, pos);
    slot->setZOrder(2);
    return slot;
}

UIElement* tinted(UIElement* image, uint32_t color) {
    image->getProp<UIPImage>()->setColor(color);
    return image;
}

// The empty frame of a slot that does nothing.
void passiveFrame(UIElement* slot) {
    UIPImage* image = slot->getProp<UIPImage>();
    image->setMaterial("slot_icon_medal");
    image->setColor(kPassiveColor);
}

// The empty frame of a slot that opens `popup` with `params` when pressed.
void activeFrame(UIElement* slot, const char* popup, const Page::Params& params) {
    UIPButton* button = slot->getProp<UIPButton>();
    button->setStateInfo(UIPButton::State::Normal, "slot_icon_medal", glm::vec2(0.0f), glm::vec2(1.0f),
                         kActiveColor);
    button->setStateInfo(UIPButton::State::Pressed, "slot_icon_medal", glm::vec2(0.0f), glm::vec2(1.0f),
                         kPressedColor);
    button->setClickCallback([popup, params] { PopupPage::show(popup, params, nullptr); });
}

// An item card is a button of its own, over the slot's: it opens the same.
UIElement* openingCard(UIElement* card, const std::function<void()>& open) {
    if (UIPButton* button = card ? card->findProp<UIPButton>() : nullptr)
        button->setClickCallback(open);
    return card;
}

const char* medalClassIcon(Unit::MedalSlot slot) {
    return slot == Unit::MedalSlot::Defence ? "slot_icon_defense" : "slot_icon_attack";
}

void closedMedalHint(UIElement* slot, Unit::MedalSlot medalSlot) {
    const unsigned tier = static_cast<unsigned>(Unit::getMedalsUnlockTier());
    const std::string tierText = std::string("<clr:") + getRarityColorTag(tier) + ">" +
                                 localization_tool::getLocalizedTierName(tier) + "</clr>";
    const char* title = medalSlot == Unit::MedalSlot::Defence ? "IDS_MEDALS_MAIN_SLOT_DEFENSE"
                                                              : "IDS_MEDALS_MAIN_SLOT_ATTACK";
    slot->getProp<UIPHint>()->setContent(
        ui_lib::hint::hintFactory(title, "IDS_MEDALS_HINT_SLOT_LOCK", {{"&tier", tierText, {}, false}}),
        UIPHint::Above, glm::vec2(0.0f), glm::vec2(0.0f));
}

} // namespace

UIElement* _equipSlot(const Unit* unit, Unit::EquipSlot equipSlot, bool interactive, const glm::vec2& pos) {
    UIElement* slot = slotElement(getEquipSlotElemName(static_cast<int>(equipSlot)), pos);
    if (!unit)
        return slot;
    if (const std::shared_ptr<gameAPI::Equip> worn = unit->getEquip(equipSlot)) {
        const uint32_t uid = worn->getUID();
        const gameAPI::Equip::Info info = worn->getInfo();
        // The piece is looked up when tapped: it may have gone by then.
        const auto open = [interactive, uid, info] {
            if (!interactive) {
                PopupPage::show("EquipInfoPopup", Page::Params(info), nullptr);
            } else if (std::shared_ptr<gameAPI::Equip> piece = PlayerProfile::getInventory().getEquip(uid)) {
                PopupPage::show("EquipInfoPopup", Page::Params(piece), nullptr);
            }
        };
        slot->getProp<UIPButton>()->setClickCallback(open);
        slot->addChild(openingCard(equip_logic::ui::lib::card(equip_logic::ui::lib::EquipInfo(worn.get()),
                                                              false, kItemScale, glm::vec2(0.0f), 1),
                                   open));
        if (interactive)
            slot->addChild(UIPNotification::createForPossibility(kEquipPossibility, static_cast<int>(uid),
                                                                 kMarkerPos, kMarkerScale));
        return slot;
    }
    if (!interactive) {
        passiveFrame(slot);
        return slot;
    }
    activeFrame(slot, "SelectEquipPopup",
                Page::Params(equip_logic::ui::lib::EquipFilterInfo{unit->getUID(), equipSlot, 0}));
    UIElement* plus = tinted(ui_lib::image::create("Plus", "slot_icon_plus", glm::vec2(0.0f)), kActiveColor);
    plus->setZOrder(2);
    slot->addChild(plus);
    return slot;
}

UIElement* _medalSlot(const Unit* unit, Unit::MedalSlot medalSlot, bool interactive, const glm::vec2& pos) {
    UIElement* slot = slotElement(getMedalSlotElemName(static_cast<int>(medalSlot)), pos);
    if (!unit)
        return slot;
    if (const std::shared_ptr<gameAPI::Medal> worn = unit->getMedal(medalSlot)) {
        const uint32_t uid = worn->getUID();
        const gameAPI::Medal::Info info = worn->getInfo();
        const auto open = [interactive, uid, info] {
            if (!interactive) {
                PopupPage::show("MedalInfoPopup", Page::Params(info), nullptr);
            } else if (std::shared_ptr<gameAPI::Medal> medal = PlayerProfile::getInventory().getMedal(uid)) {
                PopupPage::show("MedalInfoPopup", Page::Params(medal), nullptr);
            }
        };
        slot->getProp<UIPButton>()->setClickCallback(open);
        slot->addChild(
            openingCard(medal_logic::ui::lib::card(info, false, true, glm::vec2(0.0f), 1, kItemScale), open));
        if (interactive)
            slot->addChild(UIPNotification::createForPossibility(kMedalPossibility, static_cast<int>(uid),
                                                                 kMarkerPos, kMarkerScale));
        return slot;
    }
    if (!unit->canHaveMedals())
        return slot;
    if (unit->isMedalsUnlocked()) {
        if (!interactive) {
            passiveFrame(slot);
            return slot;
        }
        activeFrame(slot, "SelectMedalPopup",
                    Page::Params(medal_logic::ui::lib::MedalFilterInfo{unit->getUID(), 0, medalSlot}));
        slot->addChild(
            tinted(ui_lib::image::create("Class", medalClassIcon(medalSlot), glm::vec2(0.0f)), kActiveColor));
        return slot;
    }
    passiveFrame(slot);
    if (interactive) {
        UIElement* lock = ui_lib::image::create("Lock", "icon_lock", {7.0f, 10.0f}, 0.7f);
        lock->setAlpha(0.7f, false);
        lock->setAlign(UIElement::Align::TopRight);
        slot->addChild(lock);
    }
    slot->addChild(
        tinted(ui_lib::image::create("Class", medalClassIcon(medalSlot), glm::vec2(0.0f)), kPassiveColor));
    if (interactive)
        closedMedalHint(slot, medalSlot);
    return slot;
}

UIElement* unitSlots(const Unit* unit, bool interactive, const glm::vec2& pos) {
    UIElement* slots = ui_lib::empty::create("Slots", glm::vec2(10.0f), pos);
    const std::pair<Unit::EquipSlot, glm::vec2> equipment[] = {{Unit::EquipSlot::Weapon, {0.0f, 0.0f}},
                                                               {Unit::EquipSlot::Body, {115.0f, 0.0f}},
                                                               {Unit::EquipSlot::Head, {0.0f, 100.0f}},
                                                               {Unit::EquipSlot::Track, {115.0f, 100.0f}}};
    for (const auto& [slot, at] : equipment)
        slots->addChild(_equipSlot(unit, slot, interactive, at));
    slots->addChild(_medalSlot(unit, Unit::MedalSlot::Defence, interactive, {0.0f, 200.0f}));
    slots->addChild(_medalSlot(unit, Unit::MedalSlot::Attack, interactive, {115.0f, 200.0f}));
    return slots;
}

} // namespace units_logic::ui::lib
