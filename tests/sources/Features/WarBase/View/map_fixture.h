// The base map over an entered war base: the game context with the war base
// in slot 18 and its configs, the UI library, the packs and sound managers
// over the bundle's placeholder art and sounds, the sprite, UI effect and
// main-menu object queues, a seeded random source, the recording popups the
// views open, and helpers to enter a base, make and show a map and read what
// was played. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/View/Buildings/BuildingView.h"
#include "sources/Features/WarBase/View/Idles/UnitViews.h"
#include "sources/Features/WarBase/View/Map/MapView.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/ui_library_start.h"

#include <google/protobuf/text_format.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace war_base_view_test {

using test_support::logs;
using war_base::api::Building;
using war_base::api::WarBase;
using war_base::view::BuildingView;
using war_base::view::MapView;
namespace kit = audio::testing;

inline constexpr int64_t kNow = 1767744000;
inline constexpr int kSpritesQueue = 11;
inline constexpr int kUIEffectsQueue = 12;

// HQ 5 (id 1, place 1000), a steel plant (id 2, place 1) and two builders;
// `extra` adds building entries.
inline std::string baseWith(const std::string& extra = "") {
    return R"(
profile {
  player_info { account_id: "acc-1" name: "P1" }
  player_level { level: 5 }
  resources { resource_type: GOLD amount: 1000 }
  resources { resource_type: MONEY amount: 5000 }
  resources { resource_type: STEEL amount: 500 }
}
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT }
)" + extra +
           R"(
  buildings_base_uid: 20
  builders_count: 2
  unlocked_places: [1]
  is_unlocked: true
}
action_base_uid: 1
apply_actions_delay_ms: 0
)";
}

// A popup the views open by name, keeping the names it was shown with.
class RecordingPopup : public PopupPage {
public:
    struct Opening {
        std::string name;
        Params params;
    };
    static std::vector<Opening>& opened() {
        static std::vector<Opening> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        opened().push_back({getName(), params});
        return false;
    }
};

inline PopupCreator<RecordingPopup> gUpgradePopup{"BuildingUpgradePopup", {3, 3}};
inline PopupCreator<RecordingPopup> gCollectPopup{"CollectResourcesPopup", {3, 3}};
inline PopupCreator<RecordingPopup> gResearchPopup{"ResearchCenterPopup", {3, 3}};
inline PopupCreator<RecordingPopup> gProductionPopup{"ProductionEquipmentPopup", {3, 3}};
inline PopupCreator<RecordingPopup> gRewardPopup{"RewardPopup", {3, 3}};

// The seeded draw behind every random choice of the map.
inline std::mt19937& randomEngine() {
    static std::mt19937 engine;
    return engine;
}
inline uint32_t seededRandom() {
    return static_cast<uint32_t>(randomEngine()());
}

class MapTest : public game_test::ContextWithFontsTest {
protected:
    void SetUp() override {
        kit::reset();
        ContextWithFontsTest::SetUp();
        randomEngine().seed(64);
        math::setRandomSource(&seededRandom);
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        PopupPage::installToolkitHooks();
        ASSERT_TRUE(
            vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"}));
        ASSERT_TRUE(vary::createQueue(kSpritesQueue, {2048, 0.001f, 10.0f, "VARY_GAME_SPRITES_QUEUE"}));
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        ASSERT_TRUE(vary::createQueue(war_base::view::UnitView::kQueue,
                                      {256, 0.01f, 0.05f, "VARY_MAINMENU_OBJECTS_QUEUE"}));
        GameSprite::setDefaultQueue(kSpritesQueue);
        UIAffectorsWrapper::init(kUIEffectsQueue);
        for (const auto& [index, name] : {std::pair{69u, "war_base_buildings"},
                                          {70u, "war_base_buildings_limits"},
                                          {28u, "game"},
                                          {22u, "extra_builder_offer"},
                                          {27u, "experiments"}})
            ASSERT_NO_FATAL_FAILURE(
                game_test::installConfigPlist(index, std::string("../warbase/configs/") + name));
        GSProtocol::testing::setServerTime(kNow);
        WarBase::registerFeature();
        beginSession();
        PacksManager::init();
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        sfx_manager::init();
        ASSERT_GE(frames.pumpUntilReal([] { return banksLoaded() == 1; }), 0);
        RecordingPopup::opened().clear();
        video_ads::api::VideoAds::get()->reset();
    }

    void TearDown() override {
        mMap.reset();
        page_manager::shutdown();
        page_manager::init();
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        sfx_manager::shutdown();
        PacksManager::shutdown();
        gameAPI::context::stop();
        UIAffectorsWrapper::shutdown();
        GameSprite::setDefaultQueue(0);
        for (int queue : {kSpritesQueue, kUIEffectsQueue, war_base::view::UnitView::kQueue,
                          war_base::api::Process::kQueue})
            vary::removeQueue(queue);
        WarBase::registerFeature(false);
        PopupPage::removeToolkitHooks();
        game_test::stopUILibrary();
        video_ads::api::VideoAds::get()->reset();
        math::setRandomSource(nullptr);
        ContextWithFontsTest::TearDown();
        kit::reset();
    }

    WarBase& enterBase(const std::string& text = baseWith()) {
        proto_vantor::OwnerEnterResponse response;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response));
        enterOwner(response);
        WarBase* base = WarBase::get();
        EXPECT_NE(base, nullptr);
        return *base;
    }

    // A shown map over the entered base.
    MapView& showMap() {
        mMap = std::make_unique<MapView>();
        mMap->show();
        return *mMap;
    }

    BuildingView* view(unsigned int id) const {
        return mMap ? mMap->getBuildingView(WarBase::get()->getBuilding(id)) : nullptr;
    }

    // The event paths played since `from`, without their folders.
    static std::vector<std::string> played(size_t from = 0) {
        std::vector<std::string> out;
        const auto all = kit::instances();
        for (size_t i = from; i < all.size(); ++i)
            out.push_back(all[i].path.substr(all[i].path.rfind('/') + 1));
        return out;
    }
    static size_t playedCount() { return kit::instances().size(); }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    std::unique_ptr<MapView> mMap;

private:
    static int& banksLoaded() {
        static int count = 0;
        return count;
    }
    static void onBanksLoaded() { ++banksLoaded(); }
};

} // namespace war_base_view_test
