#include "sources/Features/MedalLogic/UI/Popups/SummonMedalBySetPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/UI/Popups/set_content.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"

#include <algorithm>
#include <tuple>

namespace medal_logic::ui {
namespace {

using gameAPI::Medal;

constexpr unsigned kMedalsSummonConfig = 30;
constexpr float kCardScale = 0.4f;
constexpr int kPlainMode = 0;
constexpr int kGetFromSetMode = 2;

auto sortKey(const Medal::Info& info) {
    return std::make_tuple(
        static_cast<int>(Medal::getUnitType(info.type)), static_cast<int>(Medal::getFaction(info.type)),
        Medal::getSlot(info.type) == gameAPI::Unit::MedalSlot::Attack, static_cast<int>(info.type));
}

} // namespace

bool SummonMedalBySetPopup::_validateCreationParam(Params& params) {
    if (!params.holds<ShowParam>())
        return false;
    const ShowParam& param = params.getValue<ShowParam>();
    mSetType = param.setType;
    mLookOnly = param.lookOnly;
    return true;
}

std::vector<Medal::Info> SummonMedalBySetPopup::getOfferedItems() const {
    std::vector<Medal::Info> items;
    if (!gameAPI::resource::isMedalSet(mSetType))
        return items;
    const Medal::Tier tier = api::getMedalSetTier(mSetType);
    const plist::Elem names = plist::Elem(config::get(kMedalsSummonConfig)).getElem("summon_set");
    for (plist::Element* entry : names) {
        // An unknown name is reported by the lookup; its medal could not be taken.
        const Medal::Type type = Medal::typeFromString(plist::Elem(entry).getString(""));
        if (type != Medal::Type::Num)
            items.emplace_back(type, tier, 0, 0);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Medal::Info& a, const Medal::Info& b) { return sortKey(a) < sortKey(b); });
    return items;
}

void SummonMedalBySetPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = equip_logic::ui::set_content::createFrame(getRoot(), "IDS_MEDALS_SUMMON_BY_SET_TITLE");
    _createScreenBtn(nullptr);
    paper->addChild(_createContent());
}

UIElement* SummonMedalBySetPopup::_createContent() {
    std::vector<equip_logic::ui::set_content::Offer> offers;
    for (const Medal::Info& item : getOfferedItems())
        offers.push_back({Medal::getUnitType(item.type),
                          [item] { return lib::card(item, false, false, glm::vec2(0.0f), 1, kCardScale); },
                          [this, item] { _onCardTap(item); }});
    return equip_logic::ui::set_content::createScroller(offers);
}

void SummonMedalBySetPopup::_onCardTap(const Medal::Info& item) {
    PopupPage::show(MedalInfoPopup::getPageName(),
                    Params(MedalInfoPopup::PopupParam{mLookOnly ? kPlainMode : kGetFromSetMode, item}),
                    nullptr);
    regEvent<game_event::Id::MedalsSummoned>([this] { closeImmediately(); });
}

} // namespace medal_logic::ui
