#include "sources/Features/EquipLogic/UI/Popups/SelectEquipPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace equip_logic::ui {
namespace {

using gameAPI::Unit;

constexpr float kListMargin = 38.0f;
constexpr uint32_t kTextColor = 0xFF282014u;

} // namespace

SelectEquipPopup::~SelectEquipPopup() = default;

bool SelectEquipPopup::_validateCreationParam(Params& params) {
    if (!params.holds<lib::EquipFilterInfo>())
        return false;
    mFilterInfo = params.getValue<lib::EquipFilterInfo>();
    return true;
}

void SelectEquipPopup::_onShow() {
    PopupPage::_onShow();
    // A tap beside the popup does nothing: only the close button closes it.
    UIElement* paper = _createClosableFrame(ui_lib::skin::kMedium, false, glm::vec2(0.0f), [] {});
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_EQUIPS_SELECT_TITLE"));
    if (mFilterInfo.equipUid == 0) {
        ui_lib::text::Info style;
        style.size = Font::Size::S20;
        style.color = kTextColor;
        ui_tools::placeInParent(ui_lib::text::createLocalized("Text", "IDS_EQUIPS_SELECT_EMPTY_DESC",
                                                              paper->getSize() - glm::vec2(kListMargin, 0.0f),
                                                              style, glm::vec2(0.0f, -160.0f), true));
    }
    ui_tools::clearParents();
    _createScroller();
    regEvent<game_event::Id::EquipSummoned>([this] { _createScroller(); });
}

void SelectEquipPopup::_createScroller() {
    UIElement* paper = getRoot() ? getRoot()->findChild("Paper") : nullptr;
    if (!paper)
        return;
    if (UIElement* old = paper->getChild("Scroller"))
        old->destroy();
    const bool empty = mFilterInfo.equipUid == 0;
    paper->addChild(lib::listByUnitAndSlot(
        mFilterInfo,
        [alive = getLivenessToken(), this](unsigned int equipUid) {
            return !alive.expired() && _onSelect(equipUid);
        },
        glm::vec2(paper->getSize().x - kListMargin, empty ? 365.0f : 410.0f),
        glm::vec2(0.0f, empty ? 58.0f : 35.0f)));
}

bool SelectEquipPopup::_onSelect(unsigned int equipUid) {
    if (mClosing)
        return false;
    units_logic::api::UnitsLogic* units = units_logic::api::UnitsLogic::get();
    if (!units || !units->putOnEquips(mFilterInfo.unitUid, {equipUid}))
        return false;
    if (const auto equip = PlayerProfile::getInventory().getEquip(equipUid)) {
        const std::string sound = std::string("Equipment_Equip_") + Unit::typeToString(equip->getType()) +
                                  "_" + Unit::equipSlotToString(equip->getSlot());
        tolmar_fmod::playEvent(sound.c_str());
        const auto unit = PlayerProfile::getUnitsInventory().getUnit(mFilterInfo.unitUid);
        if (unit && equip->getFaction() == Unit::getFactionByName(unit->getName()))
            tolmar_fmod::playEvent("Equipment_Equip_Faction_Bonus");
    }
    mClosing = true;
    close();
    return true;
}

} // namespace equip_logic::ui
