// The commander widgets that open popups: the commanders-against-slots panel
// with its purchase of slot packs, the summon-points bar, the promotion card
// and comparison rows, and the Military Academy shortcut. Main thread only;
// every builder returns a new element without a parent, which the caller owns.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

class UIElement;
class PopupListener;

namespace commanders_logic::ui::lib {

// Which form of a commander a promotion widget shows: 1 is the promoted form
// (one tier higher), every other value the current form.
enum class PromoteItemType : int { Current = 0, Promoted = 1, Comparison = 2 };

// "SubjectsAmount": the commanders held against the slots, with a "+" that
// sells one more slot while packs remain.
UIElement* commandersAmountPanel(const glm::vec2& pos);
// The confirmation that sells the packs giving `slotsNeeded` free slots, or
// the no-more-slots toast; with `withWarning` the warning leads the text.
void showBuyCommanderSlotsPopup(bool withWarning, unsigned int slotsNeeded);
// "PointsBar": collected summon points against the points one summon needs,
// with the summon icon panel "IconPanel" in it.
UIElement* summonPointsBar(const glm::vec2& pos);
// A wreath with the header and card of the owned commander `uid`.
UIElement* promoteCardItem(unsigned int uid, PromoteItemType type, const glm::vec2& pos);
// Rows of power, maximal level and attributes before and after promotion.
UIElement* promoteAttributesList(unsigned int uid, PromoteItemType type, const glm::vec2& pos);
// An empty 10 × 10 element holding the card and the rows.
UIElement* promotePanel(unsigned int uid, PromoteItemType type, const glm::vec2& pos);
// The first Military Academy's upgrade popup (the page, may be null, as its
// listener), or the not-built toast.
void openMilitaryAcademy(PopupListener* page);

} // namespace commanders_logic::ui::lib
