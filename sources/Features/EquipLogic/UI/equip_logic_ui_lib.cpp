#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "sources/Features/EquipLogic/Api/equip_logic_facts.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <algorithm>
#include <unordered_map>

namespace equip_logic::ui::lib {
namespace {

using Tier = gameAPI::Equip::Tier;

constexpr unsigned kEquipmentConfig = 57;
constexpr int kAscended = static_cast<int>(Tier::Ascended);
constexpr int kLastGradeRowTier = static_cast<int>(Tier::AscendedPlus);

int valueOf(Tier tier) {
    return static_cast<int>(tier);
}

bool isLowPlus(int tier) {
    return tier == 3 || tier == 5 || tier == 7 || tier == 9;
}

// (tier, grade) → ascended star count, built against one tree of the
// equipment config.
struct StarMemo {
    std::unordered_map<uint64_t, uint32_t> counts;
    const void* tree = nullptr;
};

StarMemo& starMemo() {
    static StarMemo memo;
    return memo;
}

void onConfigsApplied(unsigned short, void* param) {
    const config::ConfigMask* changed = event::payload<event::Id::ConfigsApplied>(param);
    if (!changed || changed->test(kEquipmentConfig))
        starMemo().counts.clear();
}

} // namespace

EquipInfo::EquipInfo(const gameAPI::Equip::Info& info)
    : type(info.type), slot(info.slot), faction(info.faction), tier(info.tier),
      modifiedWithEmblem(info.isModifiedWithEmblem), grade(info.grade) {}

EquipInfo::EquipInfo(const gameAPI::Equip* equip) {
    if (equip)
        *this = EquipInfo(equip->getInfo());
}

EquipInfo::EquipInfo(const std::shared_ptr<gameAPI::Equip>& equip) : EquipInfo(equip.get()) {}

gameAPI::Equip::Info EquipInfo::toInfo() const {
    return gameAPI::Equip::Info(type, slot, tier, faction, modifiedWithEmblem, grade);
}

unsigned getUnitTier(Tier tier) {
    return api::getColorTier(tier);
}

uint32_t getTierColor(Tier tier) {
    return units_logic::ui::lib::getRarityBrightColor(getUnitTier(tier));
}

uint32_t getTierBackColor(Tier tier) {
    return units_logic::ui::lib::getRarityDarkColor(getUnitTier(tier));
}

std::string getTierColorHex(Tier tier) {
    return units_logic::ui::lib::getRarityColorTag(getUnitTier(tier));
}

uint32_t getTierTint(Tier tier) {
    switch (valueOf(tier)) {
    case 0:
        return 0xFF544733u;
    case 1:
        return 0xFF00B068u;
    case 2:
    case 3:
        return 0xFF0ED3FFu;
    case 4:
    case 5:
        return 0xFFF095FFu;
    case 6:
    case 7:
        return 0xFFF8C837u;
    case 8:
    case 9:
        return 0xFFB93D3Du;
    default:
        return 0xFFFFFFFFu;
    }
}

std::string getCardBackground(Tier tier) {
    int shown = valueOf(tier);
    if (isLowPlus(shown))
        --shown;
    if (shown < 0 || shown >= valueOf(Tier::Num))
        shown = valueOf(Tier::Crude);
    shown = std::min(shown, kAscended);
    return std::string("icon_equip_card_bkg_") + gameAPI::Equip::tierToString(static_cast<Tier>(shown));
}

std::string getPlusBadge(Tier tier, bool& isPlus) {
    const int value = valueOf(tier);
    isPlus = true;
    if (isLowPlus(value))
        return std::string("badge_") + gameAPI::Equip::tierToString(static_cast<Tier>(value - 1)) + "_plus";
    if (value > kAscended && value < valueOf(Tier::Num))
        return "badge_ascended_plus";
    isPlus = false;
    return "badge_rare_plus";
}

Tier getNumberedStarTier() {
    return static_cast<Tier>(kLastGradeRowTier + 1);
}

void getDisplayGrade(Tier tier, uint32_t grade, unsigned& shownTier, unsigned& shownGrade) {
    shownTier = static_cast<unsigned>(valueOf(tier));
    shownGrade = grade;
    if (valueOf(tier) > kLastGradeRowTier) {
        shownTier = static_cast<unsigned>(kLastGradeRowTier);
        shownGrade = getAscendedStars(tier, grade);
    }
}

uint32_t getAscendedStars(Tier tier, uint32_t grade) {
    const int value = valueOf(tier);
    if (value <= kLastGradeRowTier || value >= valueOf(Tier::Num))
        return 0;
    StarMemo& memo = starMemo();
    // A tree replaced while the engine's events were not running is caught here.
    const void* tree = config::get(kEquipmentConfig);
    if (memo.tree != tree) {
        memo.counts.clear();
        memo.tree = tree;
        event::unregHandler(event::Id::ConfigsApplied, onConfigsApplied);
        event::regHandler(event::Id::ConfigsApplied, onConfigsApplied);
    }
    const uint64_t key = uint64_t(uint32_t(value)) << 32 | grade;
    if (const auto found = memo.counts.find(key); found != memo.counts.end())
        return found->second;
    uint64_t count = grade;
    for (int t = kLastGradeRowTier; t < value; ++t)
        count += uint64_t(gameAPI::Equip::cfg_getMaxGrade(static_cast<Tier>(t))) + 1;
    const uint32_t result = uint32_t(std::min<uint64_t>(count, UINT32_MAX));
    memo.counts.emplace(key, result);
    return result;
}

} // namespace equip_logic::ui::lib
