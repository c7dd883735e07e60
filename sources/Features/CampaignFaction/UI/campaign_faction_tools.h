// The faction campaign's own pieces of the UI: the slide card that stands
// for a military operation's slide among rewards, with its hint, the
// campaign's help popup, an operation's text key, and what the toolkit's
// reward grids and hints read of the campaign. Main thread only; the
// card is a new element without a parent, and the key lives in one buffer
// that the next call overwrites.
#pragma once

#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"
#include "sources/Tools/UI/library/ui_library_hints.h"

#include <glm/vec2.hpp>

class UIElement;

namespace campaign_faction::ui {

// "SlideCard" of 256 × 256 scaled to 256 × scale; an amount above 1 shows
// "x<amount>" in its bottom-left corner.
UIElement* createSlideCard(unsigned amount, const glm::vec2& pos, float scale);
ui_lib::hint::Factory slideCardHintFactory();
void showFactionCampaignHelp();
// "IDS_IRI_" and the operation's name in capitals.
const char* getMilitaryOperationKey(api::CampaignFactionMilitaryOperations::Type type);
// From now on reward grids show slides as these cards, with their hint, and
// the fuel can's hint tells the campaign's daily login limit.
void installToolkitParts();

} // namespace campaign_faction::ui
