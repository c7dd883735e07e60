// The way into and out of a single arena battle over an entered owner with an
// idle arena and a common ticket: the opponent search's config written by
// the test, draws from one seeded sequence, the arena as the battle's
// feature, a formation stored, the mode map as a page of nothing, and the
// way back read from the page context: the page it opens after refreshing
// the owner context and the popups it queues. Main thread of the test only.
#pragma once

#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_ui_fixture.h"

#include "TolmarEngine/native/math/math_common.h"
#include "platform/fmod/fmod.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "tests/support/game/page_for.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace single_arena_ui_test {

inline PageCreatorOf<game_test::PageFor<war_base::ui::ModeMapPage, Page>> gModeMapPage{"ModeMapPage"};

inline constexpr const char* kPartialUpdatePath = "/proto_gs_api/owner/partial_update";
inline constexpr const char* kStartPath = "/proto_gs_api/single_arena_attack/start_single_arena";

class ArenaBattleTest : public SingleArenaUITest {
protected:
    static std::mt19937& draws() {
        static std::mt19937 sequence;
        return sequence;
    }
    std::vector<const char*> atlases() const override {
        return {"single_arena", "single_arena_search", "summon"};
    }
    void SetUp() override {
        draws().seed(11);
        math::setRandomSource([] { return uint32_t(draws()()); });
        audio::testing::reset();
        SingleArenaUITest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
        arena().getArenaTournament().setFormation(gameAPI::Formation({{1, 30}}, {}));
        ui_popup_queue::clear();
    }
    void TearDown() override {
        ui_popup_queue::clear();
        battle::api::BattleContext::get()->reset();
        SingleArenaUITest::TearDown();
        math::setRandomSource(nullptr);
    }
    // The arena's config 31 with `body` at its root.
    static void configure(const std::string& body) { game_test::installConfigText(31, body); }
    // The arena as the feature of the battle the pages come from.
    void fromArenaBattle() {
        battle::api::AttackContext attack;
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&arena(), attack));
    }
    // The names queued to open on the next page.
    static std::vector<std::string> queued() {
        std::vector<std::string> names;
        for (const ui_popup_queue::Entry& entry : ui_popup_queue::getEntries())
            names.push_back(entry.name);
        return names;
    }
    // The page open after the page context's refresh of the owner context.
    std::string pageAfterRefresh() {
        // An arena that has just started is out of date: the refresh asks
        // for its partial update.
        const GSProtocol::RequestHandle update = started(kPartialUpdatePath);
        if (update != GS_HANDLE_INVALID)
            answer(update, proto_vantor::PartialUpdateResponse());
        run(60);
        const Page* page = page_manager::getCurrentPage();
        return page ? page->getName() : "";
    }
    bool requested(const std::string& path) {
        return std::any_of(transport().running.begin(), transport().running.end(),
                           [&](GSProtocol::RequestHandle request) { return pathOf(request) == path; });
    }
    static int timesPlayed(const std::string& event) {
        const auto instances = audio::testing::instances();
        return int(std::count_if(instances.begin(), instances.end(),
                                 [&](const auto& instance) { return instance.path.ends_with("/" + event); }));
    }
};

} // namespace single_arena_ui_test
