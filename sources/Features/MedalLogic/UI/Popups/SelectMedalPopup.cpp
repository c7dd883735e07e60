#include "sources/Features/MedalLogic/UI/Popups/SelectMedalPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace medal_logic::ui {
namespace {

constexpr float kListMargin = 38.0f;

} // namespace

SelectMedalPopup::~SelectMedalPopup() = default;

bool SelectMedalPopup::_validateCreationParam(Params& params) {
    if (!params.holds<lib::MedalFilterInfo>())
        return false;
    mFilter = params.getValue<lib::MedalFilterInfo>();
    return true;
}

void SelectMedalPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(ui_lib::skin::kMedium);
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_MEDALS_SELECT_TITLE"));
    if (mFilter.currentMedalUid == 0) {
        ui_lib::text::Info style;
        style.size = Font::Size::S20;
        style.color = ui_lib::paper::kTextColor;
        ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_MEDALS_SELECT_EMPTY_DESC",
                                                              paper->getSize() - glm::vec2(kListMargin, 0.0f),
                                                              style, glm::vec2(0.0f, -160.0f), true));
    }
    ui_tools::clearParents();
    _createScroller();
    regEvent<game_event::Id::MedalsSummoned>([this] { _createScroller(); });
}

void SelectMedalPopup::_createScroller() {
    UIElement* paper = getRoot() ? getRoot()->findChild("Paper") : nullptr;
    if (!paper)
        return;
    if (UIElement* old = paper->getChild("Scroller"))
        old->destroy();
    const bool empty = mFilter.currentMedalUid == 0;
    paper->addChild(lib::listForSelect(
        mFilter,
        [alive = getLivenessToken(), this](uint32_t medalUid) {
            return !alive.expired() && _onSelect(medalUid);
        },
        glm::vec2(paper->getSize().x - kListMargin, empty ? 365.0f : 410.0f),
        glm::vec2(0.0f, empty ? 58.0f : 35.0f)));
}

bool SelectMedalPopup::_onSelect(uint32_t medalUid) {
    units_logic::api::UnitsLogic* units = units_logic::api::UnitsLogic::get();
    if (!units || !units->putOnMedals(mFilter.unitUid, {medalUid}))
        return false;
    if (const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(mFilter.unitUid, true)) {
        const std::string sound = std::string("Equipment_Equip_") +
                                  gameAPI::Unit::typeToString(gameAPI::Unit::getTypeByName(unit->getName())) +
                                  "_" + gameAPI::Unit::equipSlotToString(gameAPI::Unit::EquipSlot::Weapon);
        tolmar_fmod::playEvent(sound.c_str());
    }
    close();
    return true;
}

} // namespace medal_logic::ui
