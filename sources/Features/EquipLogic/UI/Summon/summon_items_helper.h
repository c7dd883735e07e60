// What the information panels of the summon tabs of items share: the faction
// block and the text rows. Main thread only; the elements returned belong to
// the caller.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class UIElement;

namespace equip_logic::ui::summon_items {

using SummonType = SummonUIHelperBase::SummonType;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using InfoRows = std::vector<std::pair<UIElement*, float>>;

// A localized text row of the panel's width.
UIElement* infoText(const char* key, std::vector<UIPLocalizable::FormatParam> params);
// The faction summon's block: the four badges with the current one lit, the
// current and next factions, and a separator.
void appendFactionRows(InfoRows& rows, gameAPI::Unit::Faction current);
// "<label>  <percent>%" of a chance row, `width` wide at the row's right.
UIElement* chanceText(const std::string& label, double percent, float width);

} // namespace equip_logic::ui::summon_items
