// The KRU battlefield view: the packs it wants and the queue it joins live
// and in a replay, a refused queue, the start, the end's sounds and music,
// the static pack lists, and what it drops at destruction.
#include "TolmarEngine/native/core/event.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/line_battlefield.h"
#include "tests/support/game/unit_configs.h"

#include <algorithm>

namespace kru_view_test {
namespace {

using battle::api::BattleContext;
using battle::view::KRUBattlefieldView;
using battle_test::QueueProbe;
using gameAPI::AbilityType;
using Name = gameAPI::Unit::Name;
using Mode = gameAPI::context::Mode;
using test_support::logs;
namespace kit = audio::testing;

// A battlefield whose time left the test sets.
class ClockedBattlefield : public battle_test::LineBattlefield {
public:
    float timeLeft = 60.0f;
    float getTimeLeft() const override { return timeLeft; }
};

int gBanksLoaded = 0;
void onBanksLoaded() {
    ++gBanksLoaded;
}

bool isSortedAndUnique(const std::vector<String>& packs) {
    return std::is_sorted(packs.begin(), packs.end()) &&
           std::adjacent_find(packs.begin(), packs.end()) == packs.end();
}

bool containsAll(const std::vector<String>& packs, const std::vector<String>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const String& pack) {
        return std::find(packs.begin(), packs.end(), pack) != packs.end();
    });
}

class KRUViews : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        gameAPI::context::testing::setMode(Mode::Owner);
        BattleContext::get()->reset();
    }
    void TearDown() override {
        battle::view::destroyBattlefieldView();
        if (battle::api::Battlefield::findDefaultInstance())
            battle::api::Battlefield::destroyDefaultInstance();
        BattleContext::get()->reset();
        gameAPI::context::testing::setMode(Mode::Owner);
        sfx_manager::shutdown();
        BattleScene::TearDown();
    }
    // A battle in `country` with empty squads, as the page loads it.
    void loadBattle(int country) {
        battle::api::AttackContext attack;
        attack.country = gameAPI::Country(country);
        ASSERT_TRUE(BattleContext::get()->load(&feature, attack));
    }
    KRUBattlefieldView& install() {
        battle::view::params::init(battle::view::params::kKRU);
        auto* view = new KRUBattlefieldView(UIElement::getScreen());
        battle::view::setBattlefieldView(view);
        return *view;
    }
    void loadBanks() {
        gBanksLoaded = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        const String folder("packs/features/sounds/media");
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
        ASSERT_GE(frames.pumpUntilReal([] { return gBanksLoaded == 1; }), 0);
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
    }
    battle_test::RecordingFeature feature;
};

TEST_F(KRUViews, LiveTheViewJoinsItsQueueAndInAReplayItDoesNotBothWantTheLocationPack) {
    for (const Mode mode : {Mode::Owner, Mode::Replay}) {
        gameAPI::context::testing::setMode(mode);
        loadBattle(16);
        KRUBattlefieldView& view = install();
        const unsigned queued = vary::getNumObjects(19);
        view.onChangeState(battle::api::BattleState::Inited, battle::api::BattleState::None);
        EXPECT_EQ(vary::getNumObjects(19) - queued, mode == Mode::Replay ? 0u : 1u) << int(mode);
        EXPECT_EQ(view.getPacks(), std::vector<String>{"battlefield_italy"}) << int(mode);
        EXPECT_EQ(PacksManager::get()->getRefCount("battlefield_italy"), 1);
        EXPECT_TRUE(PacksManager::get()->isPacksLoaded({"battlefield_italy"})) << "applied at once";
        EXPECT_EQ(int(view.getBackground().getCountry()), 16);
        EXPECT_FALSE(view.getBackground().getSprites().empty()) << "the art came with the pack";
        battle::view::destroyBattlefieldView();
        EXPECT_EQ(PacksManager::get()->getRefCount("battlefield_italy"), 0);
        BattleContext::get()->reset();
    }
}

TEST_F(KRUViews, WithoutABattleSetUpOrWithARefusedQueueNoPackIsAskedButTheGroundIsLaid) {
    logs().expectLog("Fail to load battle background sprite!");
    logs().expectLog("'i > 1'");
    {
        KRUBattlefieldView& view = install();
        view.onInited();
        EXPECT_TRUE(view.getPacks().empty());
        EXPECT_EQ(int(view.getBackground().getCountry()), 48);
        battle::view::destroyBattlefieldView();
    }
    loadBattle(2);
    KRUBattlefieldView& view = install();
    // A full queue refuses the view.
    std::vector<std::unique_ptr<QueueProbe>> filling;
    while (vary::getNumObjects(19) < vary::getCapacity(19))
        filling.push_back(std::make_unique<QueueProbe>(19));
    logs().expectLog("!\"Fail to add KRUBattlefieldView to vary!\"");
    view.onInited();
    for (const std::unique_ptr<QueueProbe>& probe : filling)
        vary::remove(probe.get());
    EXPECT_TRUE(logs().contains("!\"Fail to add KRUBattlefieldView to vary!\""));
    EXPECT_TRUE(view.getPacks().empty());
    EXPECT_EQ(int(view.getBackground().getCountry()), 2) << "the background is still built";
}

TEST_F(KRUViews, TheStartClearsTheSlotGridAndResumesNoQueue) {
    KRUBattlefieldView& view = install();
    const std::vector<battle::api::BattleUnitSlot> left = {
        battle::api::BattleUnitSlot(0, 20.0f, 20.0f, battle::Team::Left)};
    view.getUnitSlotsView()->init(true, left, {}, &view);
    ASSERT_NE(view.getUnitSlotsView()->getSlotElement(0, 0), nullptr);
    view.setPaused(true);
    QueueProbe probe(19);
    view.onChangeState(battle::api::BattleState::Running, battle::api::BattleState::Inited);
    step();
    EXPECT_EQ(view.getUnitSlotsView()->getSlotElement(0, 0), nullptr);
    EXPECT_EQ(probe.updates, 0);
    vary::remove(&probe);
}

TEST_F(KRUViews, TheEndPlaysItsResultAndSetsTheMusicAfterStoppingTheTimeWarning) {
    loadBanks();
    const struct {
        int result;
        const char* sound;
        unsigned status;
    } cases[] = {{0, "event:/Battle/Battle_Notify_Victory", 2},
                 {1, "event:/Battle/Battle_Notify_Loss", 3},
                 {2, "event:/Battle/Battle_Notify_Loss", 3}};
    for (const auto& c : cases) {
        auto* battlefield = new ClockedBattlefield();
        battlefield->timeLeft = 5.0f;
        battle::api::Battlefield::setDefaultInstance(battlefield);
        const size_t start = kit::instances().size();
        KRUBattlefieldView& view = install();
        vary::add(&view, 19);
        step();
        // The music runs at the battle's running status, reached in order.
        ASSERT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, sfx_manager::kNoBattleStatus, true));
        for (unsigned status : {0u, 1u})
            ASSERT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, status, false));
        const size_t before = kit::instances().size();
        battle::api::FinishInfo info;
        info.result = gameAPI::BattleResult(c.result);
        view.onBattleFinish(info, gameAPI::Reward());
        const std::vector<kit::InstanceRecord> all = kit::instances();
        ASSERT_GT(all.size(), before) << c.result;
        EXPECT_EQ(all.back().path, c.sound) << c.result;
        EXPECT_EQ(all.back().starts, 1);
        EXPECT_TRUE(all.back().released) << "played and forgotten";
        const auto warning =
            std::find_if(all.begin() + long(start), all.end(), [&](const kit::InstanceRecord& record) {
                return record.path == "event:/Battle/Battle_Notify_Time";
            });
        ASSERT_NE(warning, all.end());
        EXPECT_TRUE(warning->released) << c.result;
        EXPECT_EQ(sfx_manager::getMusicKind(), unsigned(sfx_manager::MusicBattle));
        EXPECT_EQ(sfx_manager::getBattleStatus(), c.status) << c.result;
        EXPECT_EQ(kit::systems().back().parameters["Battle_Status"], float(c.status));
        battle::view::destroyBattlefieldView();
        battle::api::Battlefield::destroyDefaultInstance();
    }
}

// The unit configs of the model, where the packs of units and abilities are named.
class KRUPackLists : public game_test::UnitConfigTest {
protected:
    void SetUp() override {
        UnitConfigTest::SetUp();
        game_test::installBattleUnitStats();
        // The model's configs hold a few units; the others name no packs.
        logs().expectLog("rootElem.isValid()");
    }
};

TEST_F(KRUPackLists, PackListsCoverWhatAnyBattleMayAsk) {
    const std::vector<String> units = KRUBattlefieldView::getAllUnitsPacks();
    EXPECT_TRUE(isSortedAndUnique(units));
    EXPECT_TRUE(containsAll(units, {"effect_explosion_final_optional", "effect_explosion_ground_optional"}));
    for (const int name : {0, 72, 74, 76}) {
        const Name unit = Name(name);
        const unsigned level = gameAPI::Unit::cfg_MaxLevel(gameAPI::Unit::getMaxTier(unit));
        EXPECT_TRUE(containsAll(units, battle::view::SquadView::getPacks(unit, level, true, true, nullptr)))
            << name;
    }

    const std::vector<String> abilities = KRUBattlefieldView::getAllUnitAbilitiesPacks();
    EXPECT_TRUE(isSortedAndUnique(abilities));
    // The tank landing brings each of its four units; with no unit it brings none.
    for (const int brought : {0, 14, 30, 11})
        EXPECT_TRUE(
            containsAll(abilities, battle::view::AbilityView::getPacks(AbilityType(16), Name(brought), true)))
            << brought;
    const std::vector<String> orders = KRUBattlefieldView::getAllOrderAbilitiesPacks();
    EXPECT_TRUE(isSortedAndUnique(orders));
    for (int type = 27; type <= 60; ++type)
        EXPECT_TRUE(
            containsAll(orders, battle::view::AbilityView::getPacks(AbilityType(type), Name(78), true)))
            << type;

    const std::vector<String> backgrounds = KRUBattlefieldView::getAllBackgroundsPacks();
    ASSERT_EQ(backgrounds.size(), 48u);
    EXPECT_EQ(backgrounds[0], "battlefield_france");
    EXPECT_EQ(backgrounds[27], "battlefield_albania");
    EXPECT_EQ(std::count(backgrounds.begin(), backgrounds.end(), String("battlefield_tunisia")), 14)
        << "repeats kept";

    const std::vector<String> battle =
        KRUBattlefieldView::getBattlePacks(gameAPI::Country(0), {AbilityType(27)});
    ASSERT_FALSE(battle.empty());
    EXPECT_EQ(battle.front(), "battlefield_france");
    std::vector<String> orderPacks = battle::view::AbilityView::getPacks(AbilityType(27), Name(78), false);
    orderPacks.insert(orderPacks.begin(), "battlefield_france");
    EXPECT_EQ(battle, orderPacks) << "in order, not sorted";
}

TEST_F(KRUViews, TheViewDropsBothSidesOrderCallbacksWhenDestroyed) {
    auto* battlefield = new battle_test::LineBattlefield();
    battle::api::Battlefield::setDefaultInstance(battlefield);
    auto alive = std::make_shared<int>(0);
    battle::api::CommanderOrdersManager& orders = *battlefield->getCommanderOrdersManager();
    for (const battle::Team team : {battle::Team::Left, battle::Team::Right})
        orders.addOrderListener(team, [alive](auto, auto, auto) {});
    install();
    battle::view::destroyBattlefieldView();
    EXPECT_EQ(alive.use_count(), 1);
}

using KRUViewsDeathTest = KRUViews;

TEST_F(KRUViewsDeathTest, TheSquadPackListsNeedABattleContext) {
    EXPECT_DEATH(KRUBattlefieldView::getAvailableUnitsPacks(nullptr),
                 test_support::hardCheckStop("battleContext"));
    EXPECT_DEATH(KRUBattlefieldView::getAvailableCommandersPacks(nullptr),
                 test_support::hardCheckStop("battleContext"));
}

} // namespace
} // namespace kru_view_test
