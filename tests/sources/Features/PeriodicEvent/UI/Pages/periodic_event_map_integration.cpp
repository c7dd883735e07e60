// The operations map starting an operation through real libcurl at the
// loopback fixture server: the request's bytes as protoc decodes them, the
// way to the event page once the answer is loaded, and a refused start that
// leaves the map as it was.
#include "tests/sources/Features/PeriodicEvent/UI/Pages/periodic_event_map_fixture.h"

#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/popup_stage.h"

namespace periodic_event_map_integration {
namespace {

using periodic_event::api::PeriodicEvent;
using periodic_event::ui::PeriodicEventMapPage;
using periodic_event_page_test::Opened;
using periodic_event_page_test::RecordingPopup;

constexpr int64_t kNow = 1'700'000'000;
constexpr const char* kPath = "/proto_gs_api/event/event_start_mission";

class MapLoopbackBase : public game_test::ContextLoopback {
protected:
    void frame() { frames.frame(); }
};

class MapLoopback : public game_test::PopupStageTest<MapLoopbackBase> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        ASSERT_TRUE(server.setServerTime(kNow));
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(
            startStage({"periodic_event", "periodic_event_map", "campaign_ui", "warbase_hud"}, true));
        for (int tile = 1; tile <= 6; ++tile)
            ASSERT_TRUE(
                Material::loadAtlas(tileAtlas(tile).c_str(), "packs/features/campaign_ui", file::stData));
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(PeriodicEvent::kConfig, "modes_event"));
        ASSERT_NO_FATAL_FAILURE(periodic_event_map_test::installCoordsPack("packs/periodic_event_coords"));
        periodic_event::ui::PeriodicEventPage::registerPage();
        PeriodicEvent::testing::create();
        PeriodicEvent::testing::setMissions(0, 3, {});
        RecordingPopup::opened().clear();
        page_manager::gotoPage(PeriodicEventMapPage::getPageName(), Page::Params());
        run(3);
        mPage = dynamic_cast<PeriodicEventMapPage*>(page_manager::getCurrentPage());
        ASSERT_NE(mPage, nullptr);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        for (int tile = 6; tile >= 1; --tile)
            Material::unloadAtlas(tileAtlas(tile).c_str());
        stopStage();
        PeriodicEvent::testing::remove();
        PopupStageTest::TearDown();
    }
    static std::string tileAtlas(int tile) {
        char name[32];
        std::snprintf(name, sizeof(name), "campaign_global_map_%02d", tile);
        return name;
    }
    void tapOperation(uint32_t n) {
        UIElement* icon = mPage->getRoot()->getChildByPath(
            ("Scroller._container.Map.Operation_" + std::to_string(n) + ".Icon").c_str());
        ASSERT_NE(icon, nullptr);
        icon->sendEvent(icon, UIPButton::kType, UIPButton::Click, 0);
    }
    std::string decodedRequest() {
        const auto records = recordsOf(kPath);
        if (records.empty())
            return "<none>";
        return proto_test::Protoc::decode("proto_vantor.event.EventStartMissionRequest", "event.proto",
                                          messageOf(records.back()))
            .value_or("<undecodable>");
    }
    // The page the map changed to, through the downloader's request for its packs.
    static std::string pageAskedFor() {
        for (const Opened& opened : RecordingPopup::opened())
            if (opened.params.holds<downloader::ui::DownloadPopupLogic::Param>())
                return opened.params.getValue<downloader::ui::DownloadPopupLogic::Param>().nextPage.data();
        return "<none>";
    }

    PeriodicEventMapPage* mPage = nullptr;
};

TEST_F(MapLoopback, WithoutAnItemTheOperationStartsAtOnceAndTheEventPageFollows) {
    proto_vantor::event::Event answer;
    answer.set_current_mission(3);
    answer.set_last_available_mission(3);
    answer.set_current_level(1);
    answer.set_finish_timestamp(uint32_t(kNow + 3600));
    // A running mission carries its three levels: those of the running owner.
    *answer.mutable_levels() =
        game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("pe_running.textproto").event().levels();
    ASSERT_TRUE(server.script(
        {{"path", kPath}, {"result_b64", test_support::encodeBase64(answer.SerializeAsString())}}));
    tapOperation(3);
    ASSERT_TRUE(pumpUntil([] { return pageAskedFor() != "<none>"; }));
    EXPECT_EQ(decodedRequest(), "mission: 3\n") << "use_multiplier false is the default, left out";
    EXPECT_TRUE(PeriodicEvent::get()->isMissionInProgress());
    EXPECT_EQ(pageAskedFor(), "PeriodicEventPage");
}

TEST_F(MapLoopback, ARefusedStartLeavesTheMap) {
    ASSERT_TRUE(server.script({{"path", kPath},
                               {"status", false},
                               {"error", {{"code", 500}, {"title", "Error"}, {"msg", "Mission closed"}}}}));
    tapOperation(3);
    ASSERT_TRUE(pumpUntil([&] { return !recordsOf(kPath).empty(); }));
    run(30);
    EXPECT_EQ(decodedRequest(), "mission: 3\n");
    EXPECT_FALSE(PeriodicEvent::get()->isMissionInProgress());
    EXPECT_EQ(pageAskedFor(), "<none>");
    EXPECT_EQ(page_manager::getCurrentPage(), mPage);
}

} // namespace
} // namespace periodic_event_map_integration
