// A plain page under the campaign page's name for the war base popups'
// tests, which lead there but do not link the campaign's screens. Main thread
// of the test only; one creator per test program.
#pragma once

#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"
#include "tests/support/game/page_for.h"

namespace war_base_ui_test {

inline PageCreatorWithPacks<game_test::PageFor<campaign::ui::CampaignPage, HostPage>> gCampaignPageDouble{
    "CampaignPage"};

} // namespace war_base_ui_test
