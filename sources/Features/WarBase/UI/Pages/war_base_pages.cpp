#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"

#include "sources/CommonUI/BasePage.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"

namespace war_base::ui {

void registerPages() {
    static PageCreatorWithPacks<WarBasePage> warBase{WarBasePage::kPageName,
                                                     {"common_0", "common", "warbase", "effect_smoke"}};
    static PageCreatorWithPacks<ModeMapPage> modeMap{ModeMapPage::getPageName(),
                                                     {"common_0", "common", "campaign_second", "arena"}};
}

} // namespace war_base::ui
