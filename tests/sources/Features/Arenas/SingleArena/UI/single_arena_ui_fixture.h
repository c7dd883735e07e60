// The single arena's entry popups over an entered owner whose arena message
// the test writes: the league table of "single_arena/leagues_ui" (leagues 1
// to 5 asking headquarters 1, 3, 5, 5 and 9, 6 to 10 asking 20; the gold arena paying three
// times, the common one without a configured multiplier), headquarters 5,
// the popup stage with the UI effects, a recorder of the reward popup and
// finders of what the popups show. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Units/league_bonus.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_popups.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace single_arena_ui_test {

using single_arena::api::SingleArena;
using single_arena::api::SingleArenaLeague;
using ResourceType = gameAPI::resource::Type;

inline constexpr int64_t kNow = 1'700'000'000;
// The season ends in a day, an hour and a minute.
inline constexpr int64_t kSeasonLeft = 86400 + 3600 + 60;

struct Opened {
    std::string name;
    Page::Params params;
};

// Records the popups it stands for.
class RecordingPopup : public PopupPage {
public:
    static std::vector<Opened>& opened() {
        static std::vector<Opened> popups;
        return popups;
    }
    bool _validateCreationParam(Params& params) override {
        opened().push_back({getName().data(), params});
        return true;
    }
};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopup{"RewardPopup"};

inline UIElement* find(const Page* popup, const std::string& path) {
    const auto* page = dynamic_cast<const PopupPage*>(popup);
    return page && page->getRoot() ? page->getRoot()->getChildByPath(path.c_str()) : nullptr;
}
inline std::string keyOf(const UIElement* elem) {
    const UIPLocalizable* prop = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    return prop ? prop->getKey() : "";
}
inline std::string textOf(const UIElement* elem) {
    const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
    return prop ? prop->getText() : "";
}
// The first element at or under `elem` with the localization key.
inline const UIElement* withKey(const UIElement* elem, const std::string& key) {
    if (!elem || keyOf(elem) == key)
        return elem;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (const UIElement* found = withKey(child, key))
            return found;
    return nullptr;
}
// The resources and amounts of the reward cards directly in `row`, in order.
inline std::vector<std::pair<ResourceType, uint64_t>> cardsIn(const UIElement* row) {
    std::vector<std::pair<ResourceType, uint64_t>> cards;
    for (const UIElement* card = row ? row->getFirstChild() : nullptr; card; card = card->getNext())
        if (const UIPCustomData* data = card->findProp<UIPCustomData>())
            cards.emplace_back(data->getRewardItem().getResource().type,
                               data->getRewardItem().getResource().amount);
    return cards;
}
inline PopupPage* topPopup() {
    return page_manager::getPopupsCount() ? dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))
                                          : nullptr;
}

// What the test's arena message holds beyond a running season.
struct ArenaState {
    uint32_t league = 3;
    bool season = true;
    uint32_t commonTickets = 1;
    uint32_t goldTickets = 0;
    // A season reward of 25 gold waiting to be collected.
    bool seasonReward = false;
    bool firstSeason = false;
    // A common arena past its five rounds, not yet settled.
    bool tournament = false;
};

class SingleArenaUITest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // A variant no player meets: ten leagues, the upper five out of reach, no common multiplier.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(single_arena::api::SingleArenaSettings::kConfig,
                                                              "single_arena/leagues_ui"));
        SingleArenaLeague::testing::forgetFinishedSeasons();
        SingleArena::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage(atlases(), true));
        single_arena::ui::registerPopups();
        RecordingPopup::opened().clear();
    }
    void TearDown() override {
        stopStage();
        SingleArena::registerFeature(false);
        single_arena::api::setLeague(0);
        PopupStageTest::TearDown();
    }

    void enter(const ArenaState& state) {
        proto_vantor::OwnerEnterResponse response;
        auto* profile = response.mutable_profile();
        for (const auto& [type, amount] :
             {std::pair{proto_vantor::COMMON_SINGLE_ARENA_TICKET, state.commonTickets},
              std::pair{proto_vantor::GOLD_SINGLE_ARENA_TICKET, state.goldTickets}}) {
            auto* resource = profile->add_resources();
            resource->set_resource_type(type);
            resource->set_amount(amount);
        }
        // A player past the tutorial, whose way back leads to the base.
        response.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
        proto_vantor::SingleArena* arena = response.mutable_single_arena();
        arena->mutable_unlock_info()->set_is_unlocked(true);
        if (state.season) {
            arena->set_season_start_timestamp(uint32_t(kNow - 1000));
            arena->set_season_end_timestamp(uint32_t(kNow + kSeasonLeft));
            arena->set_league(state.league);
        }
        if (state.seasonReward) {
            proto_vantor::SeasonReward* reward = arena->mutable_season_reward();
            reward->set_season_year(2023);
            reward->set_season_month(11);
            reward->set_is_activation_reward(state.firstSeason);
            auto* item = reward->mutable_reward()->add_reward_items();
            item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
            item->mutable_resource_info()->set_amount(25);
        }
        if (state.tournament) {
            arena->set_is_active(true);
            arena->set_arena_type(proto_vantor::COMMON_ARENA);
            arena->set_arena_round(6);
        }
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        // The enter makes the war base anew.
        auto* base = game_test::FakeWarBase::get();
        ASSERT_NE(base, nullptr);
        base->setHQLevel(5);
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
    }
    // Ends the session and starts a new one, for the next enter.
    void restartSession() {
        game_test::takePendingBatch();
        gameAPI::context::stop();
        gameAPI::context::start();
    }
    static SingleArena& arena() { return *SingleArena::get(); }
    // The atlases the popups under test draw from.
    virtual std::vector<const char*> atlases() const { return {"single_arena", "summon"}; }

    // The popup by name, past its opening.
    template <class T> T* open(const Page::Params& params = Page::Params()) { return showFor<T>(params, 90); }
};

} // namespace single_arena_ui_test
