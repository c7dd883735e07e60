// The mode map page: the base's build and entry, the numbers it shows, the
// locked buildings, the banners' markers and reasons, banners on wider
// screens, the once-a-day rewards hint and the shop offer after its show.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Tops/UI/TopsPopup.h"
#include "sources/Features/TournamentsLogic/UI/BeginnersTournamentPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildWarbasePopup.h"
#include "sources/Features/WarBase/UI/Popups/ChooseEventPopup.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "tests/sources/Features/WarBase/UI/Pages/home_screen_fixture.h"
#include "tests/sources/Features/WarBase/View/view_popups.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/tournament_state.h"
#include "tests/support/game/ui_dump.h"

namespace war_base_view_test {
namespace {

using war_base::ui::ModeMapPage;

inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::BuildWarbasePopup, RecordingPopup>>
    gBuildWarbasePopup{"BuildWarbasePopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::SummonPopup, RecordingPopup>> gSummonPopup{
    "SummonPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::PromotePopup, RecordingPopup>>
    gPromotePopup{"PromotePopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::ChooseEventPopup, RecordingPopup>>
    gChooseEventPopup{"ChooseEventPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<tops::ui::TopsPopup, RecordingPopup>> gTopsPopup{"TopsPopup",
                                                                                                  {3, 3}};
inline PopupCreator<
    game_test::RecordingPopupFor<tournaments_logic::ui::BeginnersTournamentPopup, RecordingPopup>>
    gBeginnersTournamentPopup{"BeginnersTournamentPopup", {3, 3}};

// Config 52: every building opens at stage 1 mission 2, the intelligence at
// stage 2 mission 5.
void installUnlocks() {
    std::string body = "<key>main_screen_buildings_unlock</key><dict>";
    for (const char* name : {"base", "recruiting", "promotion", "events"})
        body += std::string("<key>") + name +
                "</key><dict><key>stage</key><integer>1</integer>"
                "<key>mission</key><integer>2</integer></dict>";
    body += "<key>intelligence</key><dict><key>stage</key><integer>2</integer><key>mission</key>"
            "<integer>5</integer></dict></dict>";
    game_test::installConfigText(52, body);
}

class ModeMapTest : public WarBasePageTest {
protected:
    void SetUp() override {
        WarBasePageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(installUnlocks());
        // The bundle holds every pack, so page changes offer no download.
        downloader::api::setPackManagerHooks(
            {[](const String& name) { return PacksManager::get()->hasPack(name.data()); }, nullptr});
    }
    void TearDown() override {
        downloader::api::setPackManagerHooks({});
        WarBasePageTest::TearDown();
    }
    // The entered base with the campaign at stage 1, mission 3.
    WarBase& enterAt(const std::string& text = baseWith()) {
        WarBase& base = enterBase(text);
        game_test::FakeCampaign::get()->setProgress(0, 2);
        return base;
    }
    ModeMapPage* openMap() {
        page_manager::gotoPage(ModeMapPage::getPageName(), Page::Params());
        runFrames(40);
        auto* page = dynamic_cast<ModeMapPage*>(page_manager::getCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    static UIElement* building(ModeMapPage* page, int type, const char* part) {
        return page->getMapRoot()->getChildByPath(("Building_" + std::to_string(type) + "." + part).c_str());
    }
    static std::string pictureOf(const UIElement* elem) {
        const UIPImage* image = elem->findProp<UIPImage>();
        return image && image->getMaterial() ? image->getMaterial()->getName().data() : "";
    }
    // The possibilities the marker on a building's banner follows.
    static std::vector<uint32_t> markerOf(ModeMapPage* page, int type) {
        UIElement* banner = building(page, type, "Root.Banner");
        UIElement* marker = banner ? banner->findChild("Notification") : nullptr;
        const UIPNotification* prop = marker ? marker->findProp<UIPNotification>() : nullptr;
        return prop ? prop->getPossibilities() : std::vector<uint32_t>{};
    }
    static std::string dialogTitle() {
        auto* dialog = dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true));
        return dialog && dialog->getParam() ? dialog->getParam()->title.data() : "<none>";
    }
};

TEST_F(ModeMapTest, ANewAccountBuildsTheBaseOnceAndEntersItWhenBuilt) {
    std::string text = baseWith();
    text.replace(text.find("is_unlocked: true"), 17, "is_unlocked: false");
    enterAt(text);
    ModeMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    tapThroughPage(page, building(page, 0, "Button"));
    runFrames(5);
    EXPECT_EQ(dialogTitle(), "IDS_MODE_MAP_BUILD_BASE_TITLE");
    EXPECT_NE(building(page, 0, "Root.Banner")->findChild("ProgressBar"), nullptr) << "the build shows";
    dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
    runFrames(5);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "BuildWarbasePopup");
    PopupPage::closeAllPopups();
    runFrames(5);

    tapThroughPage(page, building(page, 0, "Button"));
    runFrames(5);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr) << "nothing during the build";
    EXPECT_EQ(RecordingPopup::opened().size(), 1u);

    GSProtocol::testing::setServerTime(kNow + 24 * 3600 + 1);
    tapThroughPage(page, building(page, 0, "Button"));
    runFrames(40);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "WarBasePage");
}

TEST_F(ModeMapTest, ShownNumbersStayInTheirRanges) {
    struct Progress {
        int64_t remaining;
        int64_t total;
        int shown;
    };
    for (const Progress& c : {Progress{86400, 86400, 1}, Progress{0, 86400, 99}, Progress{43200, 86400, 50},
                              Progress{-5, 100, 99}, Progress{200, 100, 1}, Progress{10, 0, 99}})
        EXPECT_EQ(ModeMapPage::toShownProgress(c.remaining, c.total), c.shown)
            << c.remaining << "/" << c.total;

    enterAt();
    struct Mission {
        int gameplay;
        uint32_t stage;
        uint32_t mission;
        uint32_t shown;
    };
    for (const Mission& c :
         {Mission{0, 0, 3, 4}, Mission{3, 0, 3, 1}, Mission{3, 0, 2, 3}, Mission{3, 1, 3, 4}}) {
        gameAPI::context::getPlayerProfile()->setGameplayType(c.gameplay);
        EXPECT_EQ(ModeMapPage::toShownMission(c.stage, c.mission), c.shown)
            << c.gameplay << ":" << c.stage << "." << c.mission;
    }
}

TEST_F(ModeMapTest, ALockedBuildingTellsWhatUnlocksIt) {
    enterAt();
    ModeMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(building(page, 0, "Root.Banner.TextArea"), nullptr);
    ASSERT_NE(building(page, 4, "Root.Banner.TextArea"), nullptr);
    tapThroughPage(page, building(page, 4, "Button"));
    runFrames(2);
    EXPECT_EQ(lastToast(), "Complete stage 2, mission 5 of the campaign to open.");
    const ModeMapPage::UnlockRequirement requirement =
        ModeMapPage::getUnlockRequirement(ModeMapPage::ButtonType::Intelligence);
    EXPECT_EQ(requirement.stage, 1u);
    EXPECT_EQ(requirement.mission, 4u);
    EXPECT_EQ(ModeMapPage::getUnlockRequirement(ModeMapPage::ButtonType::Num).stage, 2u) << "out of range";
    EXPECT_TRUE(RecordingPopup::opened().empty());
    tapThroughPage(page, building(page, 1, "Button"));
    runFrames(5);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "SummonPopup");
}

TEST_F(ModeMapTest, EachOpenBuildingOpensItsPopupAndTournamentEventsChangeNothingWithoutATournament) {
    enterAt();
    game_test::FakeCampaign::get()->setProgress(2, 0);
    ModeMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(markerOf(page, 4), std::vector<uint32_t>{77}) << "the tops";
    const std::string intelligence = ui_test::dump(building(page, 4, "Root"));
    event::send<game_event::Id::BeginnersTournamentChanged>();
    event::send<game_event::Id::BeginnersTournamentRatingLoaded>();
    EXPECT_EQ(ui_test::dump(building(page, 4, "Root")), intelligence) << "no place to show";
    const char* expected[] = {"SummonPopup", "PromotePopup", "ChooseEventPopup", "TopsPopup"};
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        RecordingPopup::opened().clear();
        tapThroughPage(page, building(page, type, "Button"));
        runFrames(5);
        ASSERT_EQ(RecordingPopup::opened().size(), 1u);
        EXPECT_EQ(RecordingPopup::opened()[0].name, expected[type - 1]);
        PopupPage::closeAllPopups();
        runFrames(40);
    }
}

TEST_F(ModeMapTest, ARunningBeginnersTournamentShowsThePlaceOnTheIntelligenceBanner) {
    using tournaments_logic::api::BeginnersTournamentsLogic;
    BeginnersTournamentsLogic::registerFeature();
    ASSERT_NO_FATAL_FAILURE(
        game_test::installBundleConfig(BeginnersTournamentsLogic::kConfig, "beginner_tournament"));
    enterAt();
    game_test::FakeCampaign::get()->setProgress(2, 0);
    ASSERT_TRUE(tournament_test::load(
        tournament_test::beginnersTournament(proto_vantor::beginner_tournament::IN_PROGRESS, 3, 3)));
    ModeMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(markerOf(page, 4), (std::vector<uint32_t>{90, 91})) << "the tournament's";
    UIElement* place = building(page, 4, "Root.Banner.BG.TopText");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->getProp<UIPText>()->getText(), "Your place: 3");
    EXPECT_NE(building(page, 4, "Root.Banner.BG.BottomText"), nullptr) << "the first place pays gold";

    BeginnersTournamentsLogic::get()->load([&] {
        proto_vantor::OwnerEnterResponse response;
        *response.mutable_beginner_tournament() =
            tournament_test::beginnersTournament(proto_vantor::beginner_tournament::IN_PROGRESS, 3, 7);
        return response;
    }());
    event::send<game_event::Id::BeginnersTournamentRatingLoaded>();
    EXPECT_EQ(place->getProp<UIPText>()->getText(), "Your place: 7");

    tapThroughPage(page, building(page, 4, "Button"));
    runFrames(5);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "BeginnersTournamentPopup");
    PopupPage::closeAllPopups();
    runFrames(40);
    BeginnersTournamentsLogic::registerFeature(false);
}

TEST_F(ModeMapTest, TheBaseStoringResourcesCountsDownToTheNextCollectionAndIsMadeAnewThen) {
    // The reason's icon on the base's banner: the child showing its picture.
    const auto resourcesIcon = [](ModeMapPage* page) -> UIElement* {
        UIElement* back = building(page, 0, "Root.Banner.BG");
        for (UIElement* child = back ? back->getFirstChild() : nullptr; child; child = child->getNext())
            if (pictureOf(child) == "mode_map_resources")
                return child;
        return nullptr;
    };
    WarBase& base = enterAt();
    base.collectResources();
    const int64_t next = base.getNextCollectTime();
    ASSERT_GT(next, kNow);
    GSProtocol::testing::setServerTime(next - 65);
    ModeMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    // The headquarters stores money: the resources reason shows whatever it produced.
    UIElement* icon = resourcesIcon(page);
    ASSERT_NE(icon, nullptr);
    UIElement* banner = icon->getChild("TextBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(pictureOf(banner), "hud_button_text_banner");
    UIElement* countdown = banner->getChild("Text");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getProp<UIPText>()->getText(), "1m 05s");
    GSProtocol::testing::setServerTime(next + 1);
    runFrames(70);
    icon = resourcesIcon(page);
    ASSERT_NE(icon, nullptr) << "still storing";
    EXPECT_EQ(icon->getChild("TextBanner"), nullptr) << "nothing left to count";
}

TEST_F(ModeMapTest, ShownWithoutACallbackTheMapQueuesTheShopsOffer) {
    static int asked = 0;
    asked = 0;
    ui_popup_queue::setForcedOfferQueue([] {
        ++asked;
        ui_popup_queue::add("TopsPopup", ui_popup_queue::Priority{1});
        return true;
    });
    enterAt();
    // The queue offers nothing before the tutorial is behind the player.
    TutorialLogic::get()->setCompleted(true);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u) << "opened at the first update";
    EXPECT_EQ(RecordingPopup::opened()[0].name, "TopsPopup");
    PopupPage::closeAllPopups();
    runFrames(40);
    // The page's on-shown callback takes the offer's place.
    int called = 0;
    page_manager::gotoPage(ModeMapPage::getPageName(),
                           Page::Params(std::function<void()>([&] { ++called; })));
    runFrames(40);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(asked, 1);
    ui_popup_queue::setForcedOfferQueue(nullptr);
}

TEST_F(ModeMapTest, BannersKeepTheirScreenSizeOnAWiderScreen) {
    enterAt();
    ModeMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    for (uint32_t width : {1344u, 2688u}) {
        SCOPED_TRACE(width);
        setLogicalScreen(width, 1242);
        runFrames(1);
        event::sendEvent(ModeMapPage::kScreenResized);
        const float s = render::get()->getScreenSize().x / ModeMapPage::kMapWidth;
        EXPECT_FLOAT_EQ(page->getMapRoot()->getScale().x, s);
        // On screen a banner is 0.84 of its creation size; its touches map
        // from world to screen with the map.
        for (const auto& [banner, size] : page->getBanners()) {
            EXPECT_FLOAT_EQ(banner->getSize().x * s, size.x * 0.84f);
            EXPECT_FLOAT_EQ(banner->getScale().x, s);
        }
    }
}

TEST_F(ModeMapTest, TheRewardsHintShowsOncePerServerDay) {
    ASSERT_NO_FATAL_FAILURE(installRewardsHint());
    WarBase& base = enterAt();
    ModeMapPage::_showCampaignRequirementHint(base);
    runFrames(5);
    EXPECT_EQ(dialogTitle(), "IDS_HUD_BUTTON_BASE");
    PopupPage::closeAllPopups();
    runFrames(5);
    ModeMapPage::_showCampaignRequirementHint(base);
    runFrames(5);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr) << "once a day";
    GSProtocol::testing::setServerTime(kNow + 86400);
    ModeMapPage::_showCampaignRequirementHint(base);
    runFrames(5);
    EXPECT_EQ(dialogTitle(), "IDS_HUD_BUTTON_BASE");
}

} // namespace
} // namespace war_base_view_test
