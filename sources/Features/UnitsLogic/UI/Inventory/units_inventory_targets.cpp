#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_targets.h"

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace units_logic::ui {
namespace {

using gameAPI::Unit;
using lib::WornList;
using UnitPtr = std::shared_ptr<Unit>;
using Filter = std::function<bool(const UnitPtr&)>;
// True when the first goes before the second.
using Order = std::function<bool(const UnitPtr&, const UnitPtr&)>;

std::optional<int> equipTier(uint32_t uid) {
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getInventory().getEquip(uid);
    return equip ? std::optional<int>(static_cast<int>(equip->getTier())) : std::nullopt;
}

std::optional<int> medalTier(uint32_t uid) {
    const std::shared_ptr<gameAPI::Medal> medal = PlayerProfile::getInventory().getMedal(uid);
    return medal ? std::optional<int>(static_cast<int>(medal->getTier())) : std::nullopt;
}

// Everything one record's pick asks, with each unit's power asked once.
class Ranking {
public:
    Ranking(const UnitPowerOf& powerOf, const lib::WornListOf& listOf) : mPowerOf(powerOf), mListOf(listOf) {}

    uint32_t power(const Unit& unit) {
        const auto [at, fresh] = mPowers.try_emplace(unit.getUID(), 0);
        if (fresh)
            at->second = mPowerOf(unit);
        return at->second;
    }
    // Greater power first, then the smaller uid.
    bool powerOrder(const UnitPtr& a, const UnitPtr& b) {
        const uint32_t pa = power(*a);
        const uint32_t pb = power(*b);
        return pa != pb ? pa > pb : a->getUID() < b->getUID();
    }
    bool hasAny(const UnitPtr& unit, WornList list) const { return !mListOf(unit->getUID(), list).empty(); }
    // The tier of the first listed item, none without one.
    std::optional<int> firstTier(const UnitPtr& unit, WornList list) const {
        const std::vector<uint32_t> items = mListOf(unit->getUID(), list);
        if (items.empty())
            return std::nullopt;
        const bool medals =
            list == WornList::Medals || list == WornList::UpgradableMedals || list == WornList::RisableMedals;
        return medals ? medalTier(items.front()) : equipTier(items.front());
    }
    // By the tiers of the first listed items (higher first when asked),
    // equal tiers and units without items in power order.
    bool itemOrder(const UnitPtr& a, const UnitPtr& b, WornList list, bool higherFirst) {
        const std::optional<int> ta = firstTier(a, list);
        const std::optional<int> tb = firstTier(b, list);
        if (ta && tb && *ta != *tb)
            return higherFirst ? *ta > *tb : *ta < *tb;
        return powerOrder(a, b);
    }
    // The highest tier below `limit` of the unit's risable medals; 0 when none.
    int riseKey(const UnitPtr& unit, uint32_t limit) const {
        int key = 0;
        for (const uint32_t uid : mListOf(unit->getUID(), WornList::RisableMedals))
            if (const std::optional<int> tier = medalTier(uid); tier && *tier < static_cast<int>(limit))
                key = std::max(key, *tier);
        return key;
    }
    bool hasRisableBelow(const UnitPtr& unit, uint32_t limit) const {
        const std::vector<uint32_t> medals = mListOf(unit->getUID(), WornList::RisableMedals);
        return std::any_of(medals.begin(), medals.end(), [limit](uint32_t uid) {
            const std::optional<int> tier = medalTier(uid);
            return tier && *tier < static_cast<int>(limit);
        });
    }
    // Whether any worn piece passes `test`.
    bool wearsEquip(const UnitPtr& unit, const std::function<bool(const gameAPI::Equip&)>& test) const {
        for (const uint32_t uid : mListOf(unit->getUID(), WornList::Equips))
            if (const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getInventory().getEquip(uid);
                equip && test(*equip))
                return true;
        return false;
    }

private:
    const UnitPowerOf& mPowerOf;
    const lib::WornListOf& mListOf;
    std::map<uint32_t, uint32_t> mPowers;
};

struct Rule {
    Filter primary;
    Filter fallback;
    Order order;
};

Rule ruleOf(const lib::QuestTarget& target, Ranking& rank) {
    const auto all = [](const UnitPtr&) { return true; };
    const Order byPower = [&rank](const UnitPtr& a, const UnitPtr& b) { return rank.powerOrder(a, b); };
    const Order higherLevel = [&rank](const UnitPtr& a, const UnitPtr& b) {
        return a->getLevel() != b->getLevel() ? a->getLevel() > b->getLevel() : rank.powerOrder(a, b);
    };
    const auto withItems = [&rank](WornList primary, WornList fallback, bool higherFirst) {
        return Rule{[&rank, primary](const UnitPtr& u) { return rank.hasAny(u, primary); },
                    [&rank, fallback](const UnitPtr& u) { return rank.hasAny(u, fallback); },
                    [&rank, primary, higherFirst](const UnitPtr& a, const UnitPtr& b) {
                        return rank.itemOrder(a, b, primary, higherFirst);
                    }};
    };
    const api::UnitsLogic* logic = api::UnitsLogic::get();
    const uint32_t level = target.first;
    switch (target.type) {
    case 0:
        return {all, nullptr, [&rank](const UnitPtr& a, const UnitPtr& b) {
                    return a->getLevel() != b->getLevel() ? a->getLevel() < b->getLevel()
                                                          : rank.powerOrder(a, b);
                }};
    case 1:
        return {[](const UnitPtr& u) { return u->getTier() == Unit::Tier::Common; }, nullptr, byPower};
    case 2:
        return {[level](const UnitPtr& u) { return u->getLevel() < level; }, nullptr, higherLevel};
    case 3: {
        const auto tier = static_cast<Unit::Tier>(target.second);
        return {[level, tier](const UnitPtr& u) { return u->getLevel() < level && u->getTier() == tier; },
                nullptr, higherLevel};
    }
    case 4:
        return {[logic](const UnitPtr& u) { return logic && !logic->isBestEquipped(u->getUID()); }, nullptr,
                byPower};
    case 5:
        return {[logic](const UnitPtr& u) { return logic && !logic->isBestMedalsPutOn(u->getUID()); },
                nullptr, byPower};
    case 6: {
        Rule rule = withItems(WornList::ModifiableEquips, WornList::Equips, true);
        rule.fallback = [&rank](const UnitPtr& u) {
            return rank.wearsEquip(u, [](const gameAPI::Equip& e) { return !e.isModifiedWithEmblem(); });
        };
        return rule;
    }
    case 7:
        return withItems(WornList::UpgradableMedals, WornList::Medals, false);
    case 8:
        return withItems(WornList::RisableMedals, WornList::Medals, false);
    case 9: {
        const uint32_t limit = target.first;
        return {[&rank, limit](const UnitPtr& u) { return rank.hasRisableBelow(u, limit); }, nullptr,
                [&rank, limit](const UnitPtr& a, const UnitPtr& b) {
                    const int ka = rank.riseKey(a, limit);
                    const int kb = rank.riseKey(b, limit);
                    return ka != kb ? ka > kb : rank.powerOrder(a, b);
                }};
    }
    case 10: {
        Rule rule = withItems(WornList::UpgradableEquips, WornList::Equips, false);
        rule.fallback = [&rank](const UnitPtr& u) {
            return rank.wearsEquip(
                u, [](const gameAPI::Equip& e) { return e.getTier() != gameAPI::Equip::Tier::Crude; });
        };
        return rule;
    }
    default:
        return {};
    }
}

} // namespace

uint32_t findTargetUnit(const gameAPI::UnitsInventory& units, const lib::QuestTarget& target,
                        const UnitPowerOf& powerOf, const lib::WornListOf& listOf) {
    Ranking rank(powerOf, listOf);
    const Rule rule = ruleOf(target, rank);
    if (!rule.primary)
        return 0;
    std::vector<UnitPtr> candidates = units.getUnitsIf(rule.primary);
    if (candidates.empty() && rule.fallback)
        candidates = units.getUnitsIf(rule.fallback);
    // Only the first in the order is wanted: no need to sort the rest.
    const auto first = std::min_element(candidates.begin(), candidates.end(), rule.order);
    return first == candidates.end() ? 0 : (*first)->getUID();
}

uint32_t findTargetCommander(const gameAPI::CommandersInventory& commanders,
                             const CommanderPowerOf& powerOf) {
    using CommanderPtr = std::shared_ptr<gameAPI::Commander>;
    std::map<uint32_t, uint32_t> powers;
    const auto power = [&powers, &powerOf](const gameAPI::Commander& commander) {
        const auto [at, fresh] = powers.try_emplace(commander.getUID(), 0);
        if (fresh)
            at->second = powerOf(commander);
        return at->second;
    };
    const std::vector<CommanderPtr> all =
        commanders.getCommandersIf([](const CommanderPtr&) { return true; });
    const auto first =
        std::min_element(all.begin(), all.end(), [&power](const CommanderPtr& a, const CommanderPtr& b) {
            if (a->getLevel() != b->getLevel())
                return a->getLevel() > b->getLevel();
            const uint32_t pa = power(*a);
            const uint32_t pb = power(*b);
            return pa != pb ? pa > pb : a->getUID() < b->getUID();
        });
    return first == all.end() ? 0 : (*first)->getUID();
}

} // namespace units_logic::ui
