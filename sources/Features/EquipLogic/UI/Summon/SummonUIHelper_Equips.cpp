#include "sources/Features/EquipLogic/UI/Summon/SummonUIHelper_Equips.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"
#include "sources/Features/EquipLogic/UI/Summon/summon_items_helper.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace equip_logic::ui {
namespace {

using gameAPI::Equip;
using gameAPI::Unit;
using Resource = gameAPI::resource::Type;

SummonUIHelper_Equips* gInstance = nullptr;

constexpr size_t kMaxChanceRows = 10;
constexpr float kCardScale = 0.48f;
constexpr uint32_t kFirstPackPossibility = 125;

api::EquipSummonLogic* summonLogic() {
    return api::getEquipSummonLogic();
}

// The current set's positive chances, the first ten, by tier from the lowest.
std::vector<std::pair<Equip::Tier, double>> tierChances() {
    std::vector<std::pair<Equip::Tier, double>> taken;
    const api::EquipSummonLogic* logic = summonLogic();
    if (!logic)
        return taken;
    const plist::Elem chances = logic->getCurrentSet().getElem("equipment_tier_chances");
    const unsigned count = chances.isValid() ? chances.getNumElems() : 0;
    for (unsigned i = 0; i < count && taken.size() < kMaxChanceRows; ++i) {
        const plist::Elem entry = chances.getElemAt(i);
        const double chance = entry.getFloat(0.0f);
        if (chance > 0.0)
            taken.emplace_back(Equip::tierFromString(entry.getName() ? entry.getName() : ""), chance);
    }
    std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a.first) < static_cast<int>(b.first);
    });
    return taken;
}

} // namespace

SummonUIHelper_Equips::SummonUIHelper_Equips()
    : SummonUIHelperOfLogic({Resource::SingleArenaCurrency, Resource::EquipmentFactionFolders,
                             kFirstPackPossibility, kFreeSummonPossibility, "badge_cards_equips",
                             "badge_offer_equips",
                             [] { return static_cast<gameAPI::BaseSummonLogic*>(summonLogic()); }}) {}

gameAPI::BaseSummonLogic* SummonUIHelper_Equips::_summonLogic() const {
    return summonLogic();
}

SummonUIHelper_Equips* SummonUIHelper_Equips::getInstance() {
    if (!gInstance)
        gInstance = new SummonUIHelper_Equips();
    if (api::EquipSummonLogic* logic = summonLogic())
        logic->updateCurrentSet();
    return gInstance;
}

SummonUIHelper_Equips::~SummonUIHelper_Equips() {
    if (gInstance == this)
        gInstance = nullptr;
}

void SummonUIHelper_Equips::install(bool installed) {
    installKind(FeatureType::Equips, installed, gInstance);
}

// ---- Prices and checks

void SummonUIHelper_Equips::_summon(SummonType type, PackSize pack, bool byPriceResource) {
    SummonUIHelperOfLogic::_summon(type, pack, byPriceResource);
    // The result's repeat buttons then offer the own price again, with gold
    // only where the player is short of it.
    if (type == SummonType::Common)
        _setLastPayment(kPaidInPriceResource);
}

// ---- The result callback

void SummonUIHelper_Equips::_onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) {
    if (info.equips.empty())
        return;
    mSummonedEquips = info.equips;
    if (sorted)
        std::stable_sort(mSummonedEquips.begin(), mSummonedEquips.end(),
                         [](const Equip::Info& a, const Equip::Info& b) {
                             if (a.tier != b.tier)
                                 return static_cast<int>(a.tier) > static_cast<int>(b.tier);
                             return a.getPower(0.0f) > b.getPower(0.0f);
                         });
    refresh();
}

// ---- Information panel

std::vector<std::pair<UIElement*, float>> SummonUIHelper_Equips::_getInfoContent(SummonType type) {
    std::vector<std::pair<UIElement*, float>> rows;
    rows.emplace_back(ui_lib::empty::create("Spacer", glm::vec2(10.0f), glm::vec2(0.0f)), 0.0f);
    if (type == SummonType::Faction)
        summon_items::appendFactionRows(rows, _getCurrentFaction());
    rows.emplace_back(summon_items::infoText("IDS_EQUIPS_SUMMON_SUPPLY_NAME", {}), 10.0f);

    const std::vector<std::pair<Equip::Tier, double>> chances = tierChances();
    double sum = 0.0;
    for (const auto& [tier, chance] : chances)
        sum += chance;
    const std::string equipWord = ui_tools::localize("IDS_EQUIPS_SUMMON_EQUIP");
    for (const auto& [tier, chance] : chances) {
        UIElement* row = lib::cardShirtImage(tier, glm::vec2(0.0f), 0.4f, 0.0f);
        char percent[32];
        std::snprintf(percent, sizeof(percent), "%.2lf", sum > 0.0 ? chance / sum * 100.0 : 0.0);
        char text[256];
        std::snprintf(text, sizeof(text), "%s (%s)  <clr:#0bff0b>%s%%</clr>", equipWord.c_str(),
                      localization_tool::getLocalizedName(tier).c_str(), percent);
        UIElement* line = ui_lib::text::create("Text", text, glm::vec2(270.0f, -1.0f),
                                               summon_ui::itemTextStyle(), glm::vec2(-10.0f, 0.0f), false);
        line->setAlignAndAnchor(5, 3);
        row->addChild(line);
        rows.emplace_back(row, 10.0f);
    }
    return rows;
}

// ---- Cards

bool SummonUIHelper_Equips::_checkIndex(uint32_t index) const {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)index, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)index, (int)mSummonedEquips.size()-1);
    // clang-format on
}

UIElement* SummonUIHelper_Equips::_createCardShirt(uint32_t) {
    return lib::cardShirt(Equip::Tier::Num, glm::vec2(0.0f), Unit::Faction::Num, kCardScale);
}

UIElement* SummonUIHelper_Equips::_createCardFace(uint32_t index) {
    if (!_checkIndex(index))
        return nullptr;
    const lib::EquipInfo info(mSummonedEquips[index]);
    UIElement* card = lib::card(info, false, kCardScale, glm::vec2(0.0f), 1);
    if (card)
        card->getProp<UIPButton>()->setClickCallback(
            [info] { PopupPage::show("EquipInfoPopup", UniParam<1024u>(info), nullptr); });
    return card;
}

uint32_t SummonUIHelper_Equips::_getCardRarity(uint32_t index) {
    if (!_checkIndex(index))
        return 115;
    return lib::getUnitTier(mSummonedEquips[index].tier);
}

} // namespace equip_logic::ui
