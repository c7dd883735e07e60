#include "sources/Features/Tutorial/UI/Campaign/campaign_hint_scripts.h"

#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/Tutorial/UI/Campaign/CampaignPage_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui::campaign_hints {
namespace {

using scripts::Operation;
using scripts::Target;

// The skip button lies just under the button it surrounds.
constexpr int kSkipBelow = -5;

// The units inventory button, only with a parent to hold the skip button.
Target unitsInventoryButton() {
    CampaignPage_Tutorial* page = scripts::activePage<CampaignPage_Tutorial>();
    UIElement* button = page ? page->getUnitsInventoryButton() : nullptr;
    if (!button || !button->getParent())
        return {};
    return {page, button};
}

bool unitsInventorySkip(const Operation& operation) {
    const Target button = unitsInventoryButton();
    if (!button)
        return false;
    lib::addSkipFullscreenButton(button.element->getParent(), button.element->getGlobalZOrder() + kSkipBelow,
                                 operation.next.global, int(operation.next.local));
    return true;
}

// The inventory button of the hint goes down and no longer takes input.
bool releaseRemembered(const Operation&) {
    CampaignPage_Tutorial* page = scripts::activePage<CampaignPage_Tutorial>();
    UIElement* remembered = steps::getHighlighted();
    if (!page || !remembered)
        return true;
    scripts::lowerOutOfInput(*page, *remembered);
    steps::setHighlighted(nullptr);
    return true;
}

// The new-difficulty lesson ends on the global map with its reward.
bool removeLayer(const Operation&) {
    lib::remove();
    if (dynamic_cast<campaign::ui::CampaignGlobalMapPopup*>(ui_tools::getTopPage()))
        campaign::ui::CampaignGlobalMapPopup::_giveDifficultyReward();
    return true;
}

} // namespace

void install() {
    scripts::setLookup("campaign.unitsInventory", &unitsInventoryButton);
    scripts::setAction("campaign.unitsInventorySkip", &unitsInventorySkip);
    scripts::setAction("campaign.releaseRemembered", &releaseRemembered);
    scripts::setAction("layer.remove", &removeLayer);
}

} // namespace tutorial_logic::ui::campaign_hints
