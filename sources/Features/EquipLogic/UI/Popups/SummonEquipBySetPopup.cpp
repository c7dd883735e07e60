#include "sources/Features/EquipLogic/UI/Popups/SummonEquipBySetPopup.h"

#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"
#include "sources/Features/EquipLogic/UI/Popups/EquipInfoPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/set_content.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

namespace equip_logic::ui {
namespace {

using gameAPI::Unit;

constexpr int kUnitTypes = 3;
constexpr int kSlots = 4;
constexpr int kFactions = 4;
constexpr float kCardScale = 0.4f;

} // namespace

bool SummonEquipBySetPopup::_validateCreationParam(Params& params) {
    if (!params.holds<ShowParam>())
        return false;
    const ShowParam& param = params.getValue<ShowParam>();
    mSetType = param.setType;
    mLookOnly = param.lookOnly;
    return true;
}

std::vector<gameAPI::Equip::Info> SummonEquipBySetPopup::getOfferedItems() const {
    std::vector<gameAPI::Equip::Info> items;
    const bool plainSet = gameAPI::resource::isEquipmentSet(mSetType);
    if (!plainSet && !gameAPI::resource::isFactionEquipmentSet(mSetType))
        return items;
    const gameAPI::Equip::Tier tier = api::EquipSummonLogic::getTierOfSet(mSetType);
    for (int type = 0; type < kUnitTypes; ++type)
        for (int faction = 0; faction < (plainSet ? 1 : kFactions); ++faction)
            for (int slot = 0; slot < kSlots; ++slot)
                items.emplace_back(Unit::Type(type), Unit::EquipSlot(slot), tier,
                                   plainSet ? Unit::Faction::Num : Unit::Faction(faction), false, 0);
    return items;
}

void SummonEquipBySetPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = set_content::createFrame(getRoot(), "IDS_EQUIPS_SUMMON_BY_SET_TITLE");
    _createScreenBtn(nullptr);
    paper->addChild(_createContent());
}

UIElement* SummonEquipBySetPopup::_createContent() {
    std::vector<set_content::Offer> offers;
    for (const gameAPI::Equip::Info& item : getOfferedItems())
        offers.push_back(
            {item.type,
             [item] { return lib::card(lib::EquipInfo(item), false, kCardScale, glm::vec2(0.0f), 1); },
             [this, item] { _onCardTap(item); }});
    return set_content::createScroller(offers);
}

void SummonEquipBySetPopup::_onCardTap(const gameAPI::Equip::Info& item) {
    if (mLookOnly)
        PopupPage::show(EquipInfoPopup::getPageName(), Params(item), nullptr);
    else
        PopupPage::show(EquipInfoPopup::getPageName(), Params(EquipInfoPopup::SummonFromSetInfo{item}),
                        nullptr);
    regEvent<game_event::Id::EquipSummoned>([this] { closeImmediately(); });
}

} // namespace equip_logic::ui
