// The base map over an entered war base: the game context with the war base
// in slot 18 and its configs, the UI library, the packs and sound managers
// over the bundle's placeholder art and sounds, the sprite, UI effect and
// main-menu object queues, a seeded random source, a popup that records how it
// was opened, and helpers to enter a base, make and show a map and read what
// was played. The recorders under the names of the popups the views open are
// in view_popups.h, apart, for test programs that link the real popups. Main
// thread of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/View/Buildings/BuildingView.h"
#include "sources/Features/WarBase/View/Idles/UnitViews.h"
#include "sources/Features/WarBase/View/Map/MapView.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/ui_library_start.h"
#include "tests/support/game/video_ads_stage.h"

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
// Tests that read no pixels draw at a sixteenth of the logical screen, so
// their render targets and textures stay small; golden frames are drawn at a
// quarter.
inline constexpr float kScreenCoef = 16.0f;
inline constexpr float kGoldenScreenCoef = 4.0f;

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
        return true;
    }
};

// The seeded draw behind every random choice of the map.
inline std::mt19937& randomEngine() {
    static std::mt19937 engine;
    return engine;
}
inline uint32_t seededRandom() {
    return static_cast<uint32_t>(randomEngine()());
}

// The text an element's text prop was last given; "<none>" without one.
inline std::string textOf(const UIElement* element) {
    const UIPText* text = element ? element->findProp<UIPText>() : nullptr;
    return text ? text->getText() : "<none>";
}

// A touch of `fingers` fingers, the changed one at `at`.
inline InputEvent touchOf(const glm::vec2& at, uint32_t kind, uint32_t fingers) {
    InputEvent touch{};
    touch.kind = kind;
    touch.changed.count = 1;
    touch.changed.positions[0] = at;
    touch.all.count = fingers;
    for (uint32_t i = 0; i < fingers; ++i)
        touch.all.positions[i] = at + glm::vec2{float(i) * 40.0f, 0.0f};
    return touch;
}

// The text of the last toast queued (texts go first), else of the one taken
// to the screen.
inline std::string lastToast() {
    const InGameNotification* toasts = InGameNotification::get();
    if (!toasts)
        return "<no toasts>";
    if (!toasts->getQueue().empty())
        return toasts->getQueue().front().text.data();
    return toasts->getCurrentItem().text.data();
}

// An element's centre on the screen, where a finger touches it.
inline glm::vec2 screenCentre(const UIElement* element) {
    const Rect<float> rect = element->getScreenRect();
    return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
}

// Remote config 53 with the tour's timings of the headquarters offer.
inline void installShowcaseTimings() {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>hq_offer</key><dict>"
        "<key>showcase</key><dict><key>start_delay</key><string>250l</string><key>move_time</key>"
        "<string>1s</string><key>time_until_next</key><string>3s 500l</string>"
        "<key>change_building_level_delay</key><string>1s 500l</string></dict></dict></dict></plist>";
    plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(config::set(53, root, nullptr));
}

class MapTest : public game_test::ContextWithFontsTest {
protected:
    void SetUp() override {
        kit::reset();
        common_ui::registerPopups();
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
        mVideoAds = std::make_unique<game_test::VideoAdsStage>();
        beginSession();
        game_test::VideoAdsStage::configure();
        PacksManager::init();
        // The packs the war base page wants stay loaded, with the UI library's.
        PacksManager::get()->wantPacks({"common_0", "common", "warbase", "effect_smoke", "ui_library"});
        PacksManager::get()->applyPackStates(false);
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        sfx_manager::init();
        ASSERT_GE(frames.pumpUntilReal([] { return banksLoaded() == 1; }), 0);
        RecordingPopup::opened().clear();
        setLogicalScreen(1024, 768);
        // The base's page is up: toasts may show.
        PageStateEvent created{&mPage, 0};
        event::send<game_event::Id::PageState>(&created);
    }

    // The logical screen, drawn at 1/coef of its size so frames stay cheap;
    // every frame sizes the screen to the drawable.
    void setLogicalScreen(uint32_t width, uint32_t height, float coef = kScreenCoef) {
        const auto drawn = [coef](uint32_t side) { return uint32_t(float(side) / coef); };
        render::get()->setScreenSizeCoef(coef);
        metalView.hosted().setDrawableSize(drawn(width), drawn(height));
        render::get()->setScreenSize(int(drawn(width)), int(drawn(height)));
    }

    void TearDown() override {
        // As the war base page closes: the game's sprites go before the map.
        vary::clearQueue(kSpritesQueue);
        mMap.reset();
        page_manager::shutdown();
        page_manager::init();
        PopupPage::removeToolkitHooks();
        // The toasts and their effects go before the effects' pool.
        game_test::stopUILibrary();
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
        mVideoAds.reset();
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

    // The event names played since `from`, without the buttons' press sound.
    static std::vector<std::string> played(size_t from = 0) {
        std::vector<std::string> out;
        const auto all = kit::instances();
        for (size_t i = from; i < all.size(); ++i) {
            std::string name = all[i].path.substr(all[i].path.rfind('/') + 1);
            if (name != "Global_Select")
                out.push_back(std::move(name));
        }
        return out;
    }
    static size_t playedCount() { return kit::instances().size(); }

    // A finger down and up on the element, through the map's touches.
    bool tapOnMap(const UIElement* target) {
        return test_support::tapElement(mMap->getRoot(), screenCentre(target));
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    std::unique_ptr<game_test::VideoAdsStage> mVideoAds;
    std::unique_ptr<MapView> mMap;

private:
    struct MainPage : Page {};
    MainPage mPage;

    static int& banksLoaded() {
        static int count = 0;
        return count;
    }
    static void onBanksLoaded() { ++banksLoaded(); }
};

} // namespace war_base_view_test
