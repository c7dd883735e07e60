#include "sources/Features/ResourcesLogic/UI/Summon/SummonUIHelper_Amplifiers.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/Summon/summon_items_helper.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/ResourcesLogic/UI/Info/ResourceInfoParams.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>
#include <utility>

namespace resources_logic::ui {
namespace {

using gameAPI::Equip;
using gameAPI::Unit;
using Resource = gameAPI::resource::Type;
namespace summon_items = equip_logic::ui::summon_items;

constexpr size_t kMaxBlueprintRows = 10;
constexpr float kCardScale = 0.48f;
constexpr uint32_t kFirstPackPossibility = 135;

api::ResourcesLogic* summonLogic() {
    return api::ResourcesLogic::get();
}

// "<label> x<count>  <percent>%" at the right of a row.
UIElement* chanceText(const char* labelKey, int count, double percent, float width) {
    return summon_items::chanceText(std::string(ui_tools::localize(labelKey)) + " x" + std::to_string(count),
                                    percent, width);
}

struct BlueprintSet {
    Unit::Tier tier;
    double chance;
    int count;
};

// The positive entries of "blueprint_sets", the first ten, by tier from the lowest.
std::vector<BlueprintSet> blueprintSets(const plist::Elem& set) {
    std::vector<BlueprintSet> kept;
    const plist::Elem sets = set.getElem("blueprint_sets");
    const unsigned count = sets.isValid() ? sets.getNumElems() : 0;
    for (unsigned i = 0; i < count && kept.size() < kMaxBlueprintRows; ++i) {
        const plist::Elem entry = sets.getElemAt(i);
        const double chance = entry.getElem("chance").getFloat(0.0f);
        if (chance <= 0.0)
            continue;
        const plist::Elem tier = entry.getElem("blueprint_tier");
        kept.push_back({Unit::tierFromString(tier.isValid() ? tier.getString() : ""), chance,
                        entry.getElem("count").getInt(0)});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const BlueprintSet& a, const BlueprintSet& b) {
        return static_cast<int>(a.tier) < static_cast<int>(b.tier);
    });
    return kept;
}

} // namespace

SummonUIHelper_Amplifiers::SummonUIHelper_Amplifiers()
    : SummonUIHelperOfLogicKind({Resource::RatingArenaCurrency, Resource::AmplifierFactionFolders,
                                 kFirstPackPossibility, kFreeSummonPossibility, "badge_cards_bonuses",
                                 "badge_offer_bonuses",
                                 [] { return static_cast<gameAPI::BaseSummonLogic*>(summonLogic()); }}) {}

gameAPI::BaseSummonLogic* SummonUIHelper_Amplifiers::_summonLogic() const {
    return summonLogic();
}

SummonUIHelper_Amplifiers* SummonUIHelper_Amplifiers::getInstance() {
    SummonUIHelper_Amplifiers* helper = SummonUIHelperOfLogicKind::getInstance();
    if (api::ResourcesLogic* logic = summonLogic())
        logic->updateCurrentSet();
    return helper;
}

// ---- The result callback

void SummonUIHelper_Amplifiers::_onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool) {
    const auto& entries = info.resources.entries();
    if (std::none_of(entries.begin(), entries.end(),
                     [](const gameAPI::ResourceInfo& e) { return e.amount > 0; }))
        return;
    mSummonedResources = info.resources;
    refresh();
}

// ---- Information panel

std::vector<std::pair<UIElement*, float>> SummonUIHelper_Amplifiers::_getInfoContent(SummonType type) {
    std::vector<std::pair<UIElement*, float>> rows;
    rows.emplace_back(ui_lib::empty::create("Spacer", glm::vec2(10.0f), glm::vec2(0.0f)), 0.0f);
    if (type == SummonType::Faction)
        summon_items::appendFactionRows(rows, _getCurrentFaction());
    rows.emplace_back(summon_items::infoText("IDS_RESOURCES_SUMMON_SUPPLY_NAME", {}), 10.0f);

    const api::ResourcesLogic* logic = summonLogic();
    const plist::Elem set = logic ? logic->getCurrentSet() : plist::Elem();
    const plist::Elem typeChances = set.getElem("amplifier_type_chances");
    const double emblemChance = typeChances.getElem("emblem").getFloat(100.0f);
    const double blueprintChance = typeChances.getElem("blueprint").getFloat(100.0f);
    const int emblemCount = set.getElem("emblem_set").getElem("count").getInt(0);

    UIElement* emblem = ui_lib::image::create("card_misc_shirt", glm::vec2(0.0f), 0.4f);
    emblem->getProp<UIPImage>()->setColor(equip_logic::ui::lib::getTierTint(Equip::Tier(2)));
    emblem->addChild(
        chanceText("IDS_RESOURCES_SUMMON_EMBLEM", emblemCount, emblemChance * 0.01 * 100.0, 270.0f));
    rows.emplace_back(emblem, 10.0f);

    UIElement* separator = ui_lib::empty::create("Separator", glm::vec2(300.0f, 10.0f), glm::vec2(0.0f));
    for (const float x : {-92.0f, 92.0f})
        separator->addChild(
            ui_lib::line::create(glm::vec2(137.0f, 2.0f), glm::vec2(x, 0.0f), 0xFFE6D0ACu, 0.2f));
    separator->addChild(ui_lib::text::createLocalized("Or", "IDS_COMMON_OR", glm::vec2(40.0f, -1.0f),
                                                      summon_ui::itemTextStyle(), glm::vec2(0.0f), true));
    rows.emplace_back(separator, 6.0f);

    const std::vector<BlueprintSet> blueprints = blueprintSets(set);
    double sum = 0.0;
    for (const BlueprintSet& entry : blueprints)
        sum += entry.chance;
    // Every blueprint line shows the same icon; the tier only orders them.
    const std::string icon =
        ui_lib::resources::getIconName(api::ResourcesLogic::getRareBlueprint(Unit::Faction(4)));
    for (const BlueprintSet& entry : blueprints) {
        UIElement* image = ui_lib::image::create(icon.c_str(), glm::vec2(-5.0f, 0.0f));
        UIElement* row = ui_lib::empty::create("Blueprint", image->getSize(), glm::vec2(0.0f));
        row->addChild(image);
        const double share = sum > 0.0 ? entry.chance / sum * 100.0 : 0.0;
        row->addChild(chanceText("IDS_RESOURCES_SUMMON_BLUEPRINT", entry.count,
                                 blueprintChance * 0.01 * share, 260.0f));
        rows.emplace_back(row, 6.0f);
    }
    return rows;
}

// ---- Cards

bool SummonUIHelper_Amplifiers::_checkIndex(uint32_t index) const {
    return _isCardIndex(index, mSummonedResources.size());
}

UIElement* SummonUIHelper_Amplifiers::_createCardShirt(uint32_t) {
    UIElement* shirt = ui_lib::empty::create("ResCardShirt", glm::vec2(240.0f, 358.0f), glm::vec2(0.0f));
    shirt->setZOrder(3);
    shirt->getProp<UIPImage>()->setMaterial("icon_misc_card_back");
    UIElement* back = ui_lib::image::create(
        "Bkg", equip_logic::ui::lib::getCardBackground(Equip::Tier::Num).c_str(), glm::vec2(0.0f));
    back->setZOrder(-1);
    shirt->addChild(back);
    shirt->scaleToSize(shirt->getSize() * kCardScale, true);
    return shirt;
}

UIElement* SummonUIHelper_Amplifiers::_createCardFace(uint32_t index) {
    if (!_checkIndex(index))
        return nullptr;
    const gameAPI::ResourceInfo entry = mSummonedResources.entries()[index];
    UIElement* card =
        ui_lib::resources::createCardFromItem({entry.type, entry.amount}, glm::vec2(0.0f), kCardScale);
    if (card)
        card->getProp<UIPButton>()->setClickCallback([entry] {
            PopupPage::show(ResourceInfoParams::getPageName(),
                            UniParam<1024u>(ResourceInfoParams::PopupParam{entry, std::string(), {}}),
                            nullptr);
        });
    return card;
}

} // namespace resources_logic::ui
