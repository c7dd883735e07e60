#include "sources/Features/MedalLogic/UI/Summon/SummonUIHelper_Medals.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/Summon/summon_items_helper.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>
#include <utility>

namespace medal_logic::ui {
namespace {

using gameAPI::Medal;
using gameAPI::Unit;
using Resource = gameAPI::resource::Type;
namespace summon_items = equip_logic::ui::summon_items;

constexpr float kCardScale = 0.48f;
constexpr float kNewItemScale = 0.46f;
constexpr uint32_t kFirstPackPossibility = 130;
constexpr uint32_t kNoRarity = 115;
// The faction the face-down cards show.
constexpr auto kCardBackFaction = static_cast<Unit::Faction>(4);

UIElement* chanceRow(Medal::Tier tier, double percent) {
    UIElement* row = lib::cardShirt(tier, glm::vec2(0.0f), 0.4f, 0.0f);
    row->addChild(summon_items::chanceText(std::string(ui_tools::localize("IDS_MEDALS_SUMMON_MEDAL")) + " (" +
                                               localization_tool::getLocalizedMedalTierName(tier) + ")",
                                           percent, 270.0f));
    return row;
}

} // namespace

SummonUIHelper_Medals::SummonUIHelper_Medals()
    : SummonUIHelperOfLogicKind(
          {Resource::Chevron, Resource::MedalFactionFolders, kFirstPackPossibility, kFreeSummonPossibility,
           "badge_cards_medals", "badge_offer_medals",
           [] { return static_cast<gameAPI::BaseSummonLogic*>(api::getMedalSummonLogic()); }, false, true,
           false}) {}

gameAPI::BaseSummonLogic* SummonUIHelper_Medals::_summonLogic() const {
    return mLogic ? mLogic : api::getMedalSummonLogic();
}

UIElement* SummonUIHelper_Medals::createResult(bool hideButtons, bool newItems) {
    if (api::MedalJournal* journal = api::getMedalJournal())
        mNewMedalTypes = journal->takeNewOpened();
    else
        mNewMedalTypes.clear();
    return SummonUIHelperBase::createResult(hideButtons, newItems);
}

// ---- The result callback

void SummonUIHelper_Medals::_onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) {
    if (info.medals.empty())
        return;
    mSummonedMedals = info.medals;
    if (sorted)
        std::stable_sort(mSummonedMedals.begin(), mSummonedMedals.end(),
                         [](const Medal::Info& a, const Medal::Info& b) {
                             if (a.tier != b.tier)
                                 return static_cast<int>(a.tier) > static_cast<int>(b.tier);
                             return a.getPower(0.0f) > b.getPower(0.0f);
                         });
    refresh();
}

// ---- Information panel

std::vector<std::pair<UIElement*, float>> SummonUIHelper_Medals::_getInfoContent(SummonType type) {
    std::vector<std::pair<UIElement*, float>> rows;
    rows.emplace_back(ui_lib::empty::create("Spacer", glm::vec2(10.0f), glm::vec2(0.0f)), 0.0f);
    if (type == SummonType::Faction)
        summon_items::appendFactionRows(rows, _getCurrentFaction());
    rows.emplace_back(summon_items::infoText("IDS_MEDALS_SUMMON_SUPPLY_NAME", {}), 10.0f);
    _appendChanceRows(rows, _tierChances<Medal>(gameAPI::Feature::Type::MedalLogic, "medal_tier_chances"),
                      chanceRow, 10.0f);
    return rows;
}

// ---- Cards

bool SummonUIHelper_Medals::_checkIndex(uint32_t index) const {
    return _isCardIndex(index, mSummonedMedals.size());
}

UIElement* SummonUIHelper_Medals::_createCardShirt(uint32_t) {
    return lib::cardBack(Medal::Tier::Num, kCardBackFaction, 0, 0, kCardScale);
}

UIElement* SummonUIHelper_Medals::_createCardFace(uint32_t index) {
    if (!_checkIndex(index))
        return nullptr;
    const Medal::Info info = mSummonedMedals[index];
    UIElement* card = lib::card(lib::MedalInfo(info), false, false, glm::vec2(0.0f), 1, kCardScale);
    if (card)
        card->getProp<UIPButton>()->setClickCallback(
            [info] { PopupPage::show(MedalInfoPopup::getPageName(), UniParam<1024u>(info), nullptr); });
    return card;
}

uint32_t SummonUIHelper_Medals::_getCardRarity(uint32_t index) {
    if (!_checkIndex(index))
        return kNoRarity;
    const auto tier = static_cast<uint32_t>(mSummonedMedals[index].tier);
    return tier == 0xFFFFFFFFu ? kNoRarity : tier;
}

bool SummonUIHelper_Medals::_isNewItem(uint32_t index) {
    if (!_checkIndex(index))
        return false;
    const auto type = static_cast<uint32_t>(mSummonedMedals[index].type);
    return std::find(mNewMedalTypes.begin(), mNewMedalTypes.end(), type) != mNewMedalTypes.end();
}

bool SummonUIHelper_Medals::_showNewItem(uint32_t index, UIElement* card) {
    if (!_checkIndex(index))
        return false;
    const Medal::Info& medal = mSummonedMedals[index];
    const auto found =
        std::find(mNewMedalTypes.begin(), mNewMedalTypes.end(), static_cast<uint32_t>(medal.type));
    if (found != mNewMedalTypes.end())
        mNewMedalTypes.erase(found);
    NewMedalPopup::PopupParam param;
    param.info = lib::MedalInfo(medal);
    if (card)
        param.startPos = card->getAbsCenter() - UIElement::getScreen()->getAbsCenter();
    param.startScale = kNewItemScale;
    return PopupPage::show(NewMedalPopup::getPageName(), UniParam<1024u>(param), this);
}

} // namespace medal_logic::ui
