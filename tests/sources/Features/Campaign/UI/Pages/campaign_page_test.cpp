#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"

#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Context/context.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "tests/sources/Features/Campaign/Api/campaign_fixture.h"
#include "tests/sources/Features/Campaign/UI/element_probes.h"
#include "tests/sources/Features/WarBase/UI/Pages/home_screen_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace campaign_page_test {
namespace {

using campaign::api::Campaign;
using campaign::ui::CampaignGlobalMapPopup;
using campaign::ui::CampaignPage;
using campaign_ui_test::materialOf;
using campaign_ui_test::tintOf;

const char* const kCampaignAtlases[] = {"campaign_ui", "campaign_maps"};

class CampaignPageTest : public war_base_view_test::WarBasePageTest {
protected:
    void SetUp() override {
        WarBasePageTest::SetUp();
        game_test::installUnitConfigs();
        campaign_test::installMissionCounts(std::vector<int>(49, 3));
        Campaign::registerFeature();
        campaign::ui::registerPages();
        for (const char* atlas : kCampaignAtlases)
            ASSERT_TRUE(Material::loadAtlas(atlas, "packs/features/campaign_ui", file::stData));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        for (const char* atlas : kCampaignAtlases)
            Material::unloadAtlas(atlas);
        Campaign::registerFeature(false);
        WarBasePageTest::TearDown();
    }

    void enterAt(uint32_t stageIndex, int32_t missionIndex, uint32_t difficulty = 1,
                 proto_vantor::segments::GameplayType gameplay = proto_vantor::segments::KRU_ORIGINAL) {
        proto_vantor::OwnerEnterResponse owner;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(war_base_view_test::baseWith(), &owner));
        owner.MergeFrom(campaign_test::ownerAt(stageIndex, missionIndex, difficulty));
        owner.mutable_segments()->set_create_gameplay(gameplay);
        enterOwner(owner);
        ASSERT_NE(Campaign::get(), nullptr);
    }
    CampaignPage* openPage() {
        page_manager::gotoPage(CampaignPage::getPageName(), Page::Params());
        runFrames(20);
        auto* page = dynamic_cast<CampaignPage*>(page_manager::getCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    static plist::Elem saved(const char* name) { return Campaign::get()->getSavedData(name); }
    static UIElement* pinOf(CampaignPage* page, int i) {
        return page->getRoot()->findChild(("Point_" + std::to_string(i)).c_str());
    }
};

TEST_F(CampaignPageTest, AWonMissionMovesThePinOnTheNextVisit) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(saved("current_mission").getInt(-1), 0);
    EXPECT_FALSE(page->isPinAnimated());
    EXPECT_FALSE(ui_effects::hasPattern(page->getName(), "Anim"));

    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isPinAnimated());
    EXPECT_EQ(saved("current_mission").getInt(-1), 1);
    EXPECT_TRUE(ui_effects::hasPattern(page->getName(), "Anim"));
    EXPECT_FALSE(page->_isInputAllowed());
    advance(4.5f);
    EXPECT_TRUE(page->_isInputAllowed());
}

TEST_F(CampaignPageTest, PinsFollowTheMissions) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 3; ++i) {
        UIElement* pin = pinOf(page, i);
        ASSERT_NE(pin, nullptr) << i;
        EXPECT_EQ(materialOf(pin), "campaign_mission_pin");
    }
    EXPECT_EQ(pinOf(page, 3), nullptr);
    EXPECT_NE(pinOf(page, 0)->getChild("Flag"), nullptr);
    EXPECT_NE(pinOf(page, 1)->getChild("Banner"), nullptr);
    // The boss ahead is big and grey with its mark.
    EXPECT_NE(pinOf(page, 2)->getChild("Active"), nullptr);
    EXPECT_EQ(tintOf(pinOf(page, 2)), CampaignPage::kAheadTint & 0xFFFFFFu);
    EXPECT_EQ(tintOf(pinOf(page, 0)), 0xFFFFFFu);
    EXPECT_NE(page->getRoot()->findChild("FactionLabel"), nullptr);
}

TEST_F(CampaignPageTest, TheTutorialCountriesEndOnABanner) {
    for (const auto& [stage, gameplay, first, last] :
         {std::tuple{0u, proto_vantor::segments::VYX, 3, 3},
          std::tuple{1u, proto_vantor::segments::KRU_ORIGINAL, 0, 3}}) {
        ASSERT_NO_FATAL_FAILURE(enterAt(stage, 0, 1, gameplay));
        Campaign::get()->setSavedData(int64_t(stage), "current_stage");
        CampaignPage* page = openPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pinOf(page, first - 1), nullptr);
        ASSERT_NE(pinOf(page, first), nullptr);
        ASSERT_NE(pinOf(page, last), nullptr);
        EXPECT_NE(pinOf(page, last)->getChild("Label"), nullptr);
    }
}

TEST_F(CampaignPageTest, AFinishedLevelOpensTheNextOnTheMap) {
    campaign_test::installLevels(campaign_test::kTwoLevels);
    ASSERT_NO_FATAL_FAILURE(enterAt(9, 60));
    Campaign::get()->setSavedData(int64_t(9), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    advance(1.0f);
    page->_attackCampaign();
    ASSERT_NE(page->getNewDifficultyOverlay(), nullptr);
    EXPECT_EQ(page->getNewDifficultyOverlay()->getZOrder(), CampaignPage::kOverlayZOrder);
    advance(3.3f);
    EXPECT_EQ(page->getNewDifficultyOverlay(), nullptr);
    const auto* map = dynamic_cast<const CampaignGlobalMapPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getType(), CampaignGlobalMapPopup::Type::NewDifficulty);
}

TEST_F(CampaignPageTest, TheAttackEntryOpensTheBriefing) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    advance(1.0f);
    page->_attackCampaign();
    runFrames(3);
    const Page* top = page_manager::getPopup(0, true);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getName(), "CampaignBriefingPopup");
}

} // namespace
} // namespace campaign_page_test
