// What the summon tabs of items bought with the arena currencies share (the
// equipment and amplifier tabs): their summon logic's counts, prices, checks
// and summons by summon type, the pack buttons' markers, and the faction
// block and text rows of their information panels. Main thread only; the
// elements returned belong to the caller.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/CommonUI/Summon/SummonUIHelperBase.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class UIElement;

namespace equip_logic::ui::summon_items {

using SummonType = SummonUIHelperBase::SummonType;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using InfoRows = std::vector<std::pair<UIElement*, float>>;

// The common and faction summons of `logic` (null: none); other types have
// no pack, no price, and are refused with kCheckNoSuchSummon.
uint32_t packCount(const gameAPI::BaseSummonLogic* logic, SummonType type, PackSize pack);
gameAPI::Resources price(const gameAPI::BaseSummonLogic* logic, SummonType type, PackSize pack,
                         bool byPriceResource);
uint32_t check(gameAPI::BaseSummonLogic* logic, SummonType type, PackSize pack, bool byPriceResource);
// Summons when the check passes.
void summon(gameAPI::BaseSummonLogic* logic, SummonType type, PackSize pack, bool byPriceResource,
            gameAPI::BaseSummonLogic::Callback callback);

// The markers of the common pack of one, of ten, then the faction ones, from
// `first` on; none for the other types.
uint32_t packPossibility(SummonType type, PackSize pack, uint32_t first);

// The units summon's faction and the seconds until it changes.
gameAPI::Unit::Faction summonFaction();
std::function<unsigned int()> changeFactionTimeCallback();

// A localized text row of the panel's width.
UIElement* infoText(const char* key, std::vector<UIPLocalizable::FormatParam> params);
// The faction summon's block: the four badges with the current one lit, the
// current and next factions, and a separator.
void appendFactionRows(InfoRows& rows, gameAPI::Unit::Faction current);

} // namespace equip_logic::ui::summon_items
