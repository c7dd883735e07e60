#include "sources/Features/EquipLogic/UI/Popups/EquipInfoPopup.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>

namespace equip_logic::ui {
namespace {

using gameAPI::Equip;
using Faction = gameAPI::Unit::Faction;

constexpr float kSkinWidth = 696.0f;
constexpr float kHeightWithButtons = 561.0f;
constexpr float kHeightWithoutButtons = 490.0f;
constexpr float kCloseDelay = 0.3f;
constexpr int kRandomFaction = 5;
constexpr uint32_t kDescColor = 0xFF282014u;

bool isFaction(Faction faction) {
    const int value = static_cast<int>(faction);
    return value >= 0 && value <= 3;
}

ui_lib::text::Info textStyle(Font::Name font, int size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = static_cast<Font::Size>(size);
    style.color = color;
    return style;
}

std::string itemName(const Equip::Info& info) {
    return localization_tool::getLocalizedName(info.slot, info.type);
}

// The piece's name, its tier in the tier's colours and, for a faction, the
// faction's badge, at the size and colour of the text that holds the tag.
void registerColouredName(const Equip::Info& info) {
    ui_lib::addTextTemplate("colorfull_equip_name", [info](UIPText* host) -> UIElement* {
        UIElement* row = ui_lib::text::createTieredName(
            host, itemName(info), localization_tool::getLocalizedName(info.tier),
            lib::getTierColor(info.tier), lib::getTierBackColor(info.tier));
        if (row && isFaction(info.faction)) {
            row->addChild(ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f)));
            row->addChild(ui_lib::image::create(
                "Badge", units_logic::ui::lib::getFactionBadgeImage(info.faction), glm::vec2(0.0f), 0.35f));
        }
        return row;
    });
}

UIElement* marker(UIElement* button) {
    UIElement* mark = UIPNotification::create(glm::vec2(98.0f, -24.0f), 0.6f);
    UIPNotification::setVisible(mark, true);
    button->addChild(mark);
    return mark;
}

} // namespace

EquipInfoPopup::~EquipInfoPopup() = default;

bool EquipInfoPopup::_validateCreationParam(Params& params) {
    if (params.holds<std::shared_ptr<Equip>>()) {
        mEquip = params.getValue<std::shared_ptr<Equip>>();
        if (!mEquip)
            return false;
        mInfo = mEquip->getInfo();
        mShownGrade = int32_t(mInfo.grade);
        mUnitUid = mEquip->getOnUnitId();
        return true;
    }
    if (params.holds<Equip::Info>() || params.holds<lib::EquipInfo>()) {
        mInfo = params.holds<Equip::Info>() ? params.getValue<Equip::Info>()
                                            : params.getValue<lib::EquipInfo>().toInfo();
        mShownGrade = int32_t(mInfo.grade);
        return true;
    }
    if (params.holds<SummonFromSetInfo>()) {
        mInfo = params.getValue<SummonFromSetInfo>().info;
        mShownGrade = 0;
        mFromSet = true;
        return true;
    }
    return false;
}

void EquipInfoPopup::_onShow() {
    regEvent<game_event::Id::UnitEquipmentChanged>(
        [this](unsigned unitUid) { _onUnitEquipmentChanged(unitUid); });
    regEvent<game_event::Id::EquipGradeUpgraded>([this](unsigned equipUid) { _onEquipUpgraded(equipUid); });
    PopupPage::_onShow();
    const bool withButtons = mUnitUid != 0 || mFromSet;
    UIElement* paper = _createClosableFrame(
        glm::vec2(kSkinWidth, withButtons ? kHeightWithButtons : kHeightWithoutButtons), withButtons);
    UIElement* skin = getRoot()->getChild("Skin");
    UIElement* panel =
        ui_lib::text_area::create2("DescPanel", glm::vec2(629.0f, 83.0f), glm::vec2(0.0f, 165.0f));
    panel->addChild(ui_lib::text::create("Text", "", panel->getSize() - glm::vec2(20.0f),
                                         textStyle(Font::Name(0), 6, kDescColor), glm::vec2(0.0f, -4.0f),
                                         true));
    paper->addChild(panel);
    if (withButtons) {
        UIElement* buttons = ui_lib::empty::create("Buttons", glm::vec2(skin->getSize().x - 50.0f, 90.0f),
                                                   glm::vec2(0.0f, 222.0f));
        buttons->getProp<UIPLayout>()->setMode(UIPLayout::Row);
        buttons->getProp<UIPLayout>()->setFitToContent(true);
        skin->addChild(buttons);
    }
    ui_tools::clearParents();
    _updateContent();
}

void EquipInfoPopup::_updateContent() {
    UIElement* paper = getRoot() ? getRoot()->getChildByPath("Skin.Paper") : nullptr;
    if (!paper)
        return;
    lib::EquipInfo shown(mInfo);
    shown.grade = uint32_t(mShownGrade);
    for (const char* name : {"Header", "EquipCard", "AttributesList", "OverallPower"})
        while (UIElement* old = paper->getChild(name))
            old->destroy();
    const std::string title = itemName(mInfo) + " <clr:" + lib::getTierColorHex(mInfo.tier) + ">(" +
                              localization_tool::getLocalizedName(mInfo.tier) + ")</clr>";
    paper->addChild(ui_lib::header::create(
        paper->getParent(), [title](UIElement* header) { ui_tools::changeText(header, title.c_str()); }));
    paper->addChild(lib::card(shown, true, 1.0f, glm::vec2(-183.0f, -18.0f), 1));
    paper->addChild(lib::attributes(shown, false, 4, glm::vec2(-6.0f, -149.0f), 280.0f, 200.0f, false));
    const uint32_t power = mEquip ? mEquip->getPower(0.0f) : mInfo.getPower(0.0f);
    const bool modified = mEquip ? mEquip->isModifiedWithEmblem() : mInfo.isModifiedWithEmblem;
    paper->addChild(lib::overallPower(power, glm::vec2(25.0f, 84.0f), modified, false));
    if (UIElement* text = paper->getChildByPath("DescPanel.Text")) {
        const Equip::Info info = mInfo;
        text->getProp<UIPLocalizable>()->setCallback([info](UIElement* elem) {
            ui_tools::changeText(elem, localization_tool::getLocalizedDesc(info.slot, info.type).c_str());
        });
    }

    UIElement* buttons = getRoot()->getChildByPath("Skin.Buttons");
    if (!buttons)
        return;
    const auto run = [alive = getLivenessToken(), this](void (EquipInfoPopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    const api::EquipLogic* logic = api::EquipLogic::get();
    if (mEquip && mEquip->getOnUnitId() != 0) {
        buttons->removeAllChildren(true);
        UIElement* modify = ui_lib::button::create("ModifyButton", "IDS_BUILDINGS_ARSENAL_MAIN_TAB_MODIFY",
                                                   run(&EquipInfoPopup::_onModify), glm::vec2(0.0f));
        const bool priced = api::EquipLogic::getModificationPriceConfig()
                                .getElem(Equip::tierToString(mEquip->getTier()))
                                .isValid();
        if (mEquip->isModifiedWithEmblem() || !priced)
            modify->setDisabled(true, true);
        if (logic && logic->canModify(mEquip->getUID()))
            marker(modify);
        buttons->addChild(modify);
        buttons->addChild(ui_lib::empty::create(glm::vec2(20.0f), glm::vec2(0.0f)));
        UIElement* upgrade = ui_lib::button::create("UpgradeButton", "IDS_COMMON_BUTTON_UPGRADE",
                                                    run(&EquipInfoPopup::_onGradeUp), glm::vec2(0.0f));
        const bool upgradable = logic && logic->canBeUpgraded(*mEquip);
        if (!upgradable)
            upgrade->setDisabled(true, true);
        else if (logic->canAffordNextGrade(*mEquip) || logic->canAffordNextTier(*mEquip))
            marker(upgrade);
        buttons->addChild(upgrade);
        buttons->addChild(ui_lib::empty::create(glm::vec2(20.0f), glm::vec2(0.0f)));
        buttons->addChild(ui_lib::button::createColor6("IDS_EQUIPS_INFO_DROP",
                                                       run(&EquipInfoPopup::_onUnequip), glm::vec2(0.0f)));
    } else if (mFromSet) {
        buttons->removeAllChildren(true);
        buttons->addChild(ui_lib::button::create("IDS_COMMON_BUTTON_GET", run(&EquipInfoPopup::_onSummon),
                                                 glm::vec2(0.0f)));
    }
}

void EquipInfoPopup::_onUnitEquipmentChanged(uint32_t unitUid) {
    if (mUnitUid == 0 || unitUid != mUnitUid)
        return;
    const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnitsInventory().getUnit(unitUid);
    const uint32_t equipUid = unit ? unit->getEquipUid(mInfo.slot) : 0;
    const std::shared_ptr<Equip> worn = equipUid ? PlayerProfile::getInventory().getEquip(equipUid) : nullptr;
    if (!worn) {
        // Nothing left to show; later events are ignored while it hides.
        mEquip.reset();
        mUnitUid = 0;
        close();
        return;
    }
    mEquip = worn;
    mInfo = worn->getInfo();
    mShownGrade = int32_t(mInfo.grade);
    _updateContent();
}

void EquipInfoPopup::_onEquipUpgraded(uint32_t equipUid) {
    if (!mEquip || mEquip->getUID() != equipUid)
        return;
    mInfo = mEquip->getInfo();
    mShownGrade = int32_t(mInfo.grade);
    _updateContent();
}

void EquipInfoPopup::_closeSoon() {
    mCloseTimer = VantorTimer::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                closeImmediately();
        },
        false, "", kCloseDelay);
}

void EquipInfoPopup::_onModify() {
    if (!mEquip)
        return;
    if (mEquip->isModifiedWithEmblem()) {
        InGameNotification::show(ui_tools::localize("IDS_EQUIPS_ALREADY_MODIFIED"));
        return;
    }
    PopupPage::show("ModifyConfirmPopup", Page::Params(static_cast<unsigned>(mEquip->getUID())), nullptr);
    _closeSoon();
}

void EquipInfoPopup::_onGradeUp() {
    PopupPage::show("UpgradeEquipPopup", Page::Params(mEquip), nullptr);
    _closeSoon();
}

void EquipInfoPopup::_onUnequip() {
    const std::shared_ptr<Equip> item = mEquip;
    const uint32_t unitUid = mUnitUid;
    close();
    // The event 184 that follows is then not taken for this popup.
    mEquip.reset();
    mUnitUid = 0;
    units_logic::api::UnitsLogic* units = units_logic::api::UnitsLogic::get();
    if (!item || !units || !units->takeOffEquip(unitUid, item->getUID()))
        return;
    tolmar_fmod::playEvent(item->getType() == gameAPI::Unit::Type::Infantry ? "Equipment_Unequip_Infantry"
                                                                            : "Equipment_Unequip_Vehicle");
}

void EquipInfoPopup::_onSummon() {
    registerColouredName(mInfo);
    UIElement* content = ui_lib::empty::create("Empty", glm::vec2(629.0f, 208.0f), glm::vec2(0.0f));
    content->addChild(ui_lib::text::createLocalized(
        "IDS_EQUIPS_SUMMON_BY_SET_CONFIRM", {{"&name", "[templ:colorfull_equip_name]", {}, false}},
        glm::vec2(500.0f, 0.0f), textStyle(Font::Name(0), 7, 0xFF000000u), glm::vec2(0.0f), true));
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"),
                                  [alive = getLivenessToken(), this] {
                                      if (!alive.expired())
                                          _takeFromSet();
                                      return YesNoDialog::CloseImmediately;
                                  }),
        YesNoDialog::DialogButton(3, ui_tools::localize("IDS_COMMON_BUTTON_CANCEL")),
    };
    YesNoDialog::PopupParam param(0, String("IDS_UNITS_SUMMON_ANYHERO_CONFIRM_TITLE"), content, buttons, 2,
                                  false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

void EquipInfoPopup::_takeFromSet() {
    api::EquipSummonLogic* summon = api::getEquipSummonLogic();
    if (!summon || summon->checkSummonFromSet(mInfo.tier, mInfo.faction) != 0)
        return;
    const Faction faction = isFaction(mInfo.faction) ? mInfo.faction : static_cast<Faction>(kRandomFaction);
    const Equip::Info taken = summon->summonFromSet(mInfo.tier, mInfo.type, mInfo.slot, faction);
    gameAPI::Reward reward;
    reward.addItem(gameAPI::RewardItem(taken, 1, false), true);
    PopupPage::show("RewardPopup", Page::Params(reward), nullptr);
    closeImmediately();
}

} // namespace equip_logic::ui
