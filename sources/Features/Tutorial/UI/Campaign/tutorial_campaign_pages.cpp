#include "sources/Features/Tutorial/UI/Campaign/tutorial_campaign_pages.h"

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Tutorial/UI/Campaign/CampaignGlobalMapPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Campaign/CampaignPage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Campaign/ModeMapPage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Campaign/campaign_hint_scripts.h"
#include "sources/Features/Tutorial/UI/Campaign/campaign_tutorial_tools.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/page_context/page_context.h"

#include <string>

namespace tutorial_logic::ui {

namespace {

// A page whose packs follow the lesson, so they are asked afresh.
template <class T, std::vector<String> (*Packs)()> class CreatorWithStepPacks : public GamePageCreator {
public:
    CreatorWithStepPacks() : GamePageCreator(T::ParamTypes::ids()) { PagePrerequisites::_reg(this); }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new T(); }
    UniParam<128u> getCreationParam() const override { return UniParam<128u>(Packs()); }

private:
    std::string mName = T::getPageName();
    std::string mCategory;
};

using CreatorModeMapPage_Tutorial =
    CreatorWithStepPacks<ModeMapPage_Tutorial, &ModeMapPage_Tutorial::getRequiredPacks>;
using CreatorCampaignPage_Tutorial =
    CreatorWithStepPacks<CampaignPage_Tutorial, &CampaignPage_Tutorial::getRequiredPacks>;

// The scripts' names on the mode map and the campaign page; the actions
// "modemap.battleOpensCampaign" and "modemap.battleStartsCampaign" make the
// battle button's click open the campaign page or start the campaign's
// battle.
void registerScriptNames() {
    using scripts::Where;
    using Map = ModeMapPage_Tutorial;
    scripts::setPageLookup<Map>("modemap.page", Where::ShownPage);
    scripts::setElementLookup<Map>("modemap.battle", Where::ShownPage,
                                   [](Map& page) { return page.getBattleButton(); });
    scripts::setElementLookup<Map>("modemap.unitsInventory", Where::ShownPage,
                                   [](Map& page) { return page.getUnitsInventoryButton(); });
    scripts::setElementLookup<Map>("modemap.building1", Where::ShownPage,
                                   [](Map& page) { return page.getSummonBuilding(); });
    scripts::setElementLookup<CampaignPage_Tutorial>(
        "campaign.attack", Where::ShownPage,
        [](CampaignPage_Tutorial& page) { return page.getAttackButton(); });
    scripts::setPageAction<Map>("modemap.battleHand", Where::ShownPage,
                                [](Map& page, const scripts::Operation&) { return page.showBattleHand(); });
    scripts::setPageAction<Map>(
        "modemap.enableSummon", Where::ShownPage,
        [](Map& page, const scripts::Operation&) { return page.enableSummonBuilding(); });
    scripts::setPageAction<Map>("modemap.battleOpensCampaign", Where::ShownPage,
                                [](Map& page, const scripts::Operation&) { return page.battleOpensCampaign(); });
    scripts::setPageAction<Map>(
        "modemap.battleStartsCampaign", Where::ShownPage, [](Map& page, const scripts::Operation&) {
            UIElement* battle = page.getBattleButton();
            campaign_tools::replaceClick(battle,
                                         [] { page_context::requestAttack(campaign::api::Campaign::get()); });
            return battle != nullptr;
        });
}

} // namespace

void registerCampaignPages() {
    static CreatorModeMapPage_Tutorial modeMap;
    static CreatorCampaignPage_Tutorial campaignPage;
    static PopupCreator<CampaignGlobalMapPopup_Tutorial> globalMap{
        CampaignGlobalMapPopup_Tutorial::getPageName(), {2, 2}};
    registerScriptNames();
    campaign_hints::install();
}

} // namespace tutorial_logic::ui
