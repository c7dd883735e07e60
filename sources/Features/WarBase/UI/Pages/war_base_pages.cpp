#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"

#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Campaign/UI/CampaignPage.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"

namespace war_base::ui {
namespace {

// The least campaign page: the main menu HUD alone, under the campaign's name,
// so that the pages and popups that lead there arrive somewhere.
class CampaignHudPage : public MainMenuPage {
public:
    Kind getKind() const override { return Kind::Campaign; }
};

} // namespace

void registerPages() {
    static PageCreatorWithPacks<WarBasePage> warBase{WarBasePage::kPageName,
                                                     {"common_0", "common", "warbase", "effect_smoke"}};
    static PageCreatorWithPacks<ModeMapPage> modeMap{ModeMapPage::getPageName(),
                                                     {"common_0", "common", "campaign_second", "arena"}};
    static PageCreatorWithPacks<CampaignHudPage> campaign{campaign::ui::CampaignPage::getPageName(),
                                                          {"common_0", "common"}};
}

} // namespace war_base::ui
