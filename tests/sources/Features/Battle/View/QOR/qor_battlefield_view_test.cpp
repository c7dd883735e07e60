// The trench assault's view: headquarters squads, the packs of the units in
// the formation slots handed to their squads and asked before the battle
// shows, the lanes' front markers, the drag squad, what it wants when the
// battle is set up and what it answers after its battlefield went.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/QOR/QORBattlefieldView.h"
#include "sources/Features/Battle/View/QOR/QORHQView.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/unit_configs.h"

#include <deque>
#include <memory>

namespace qor_view_test {
namespace {

using battle::Team;
using battle::api::QORBattlefield;
using battle::view::QORBattlefieldView;
using battle::view::SquadView;
using Name = gameAPI::Unit::Name;
using test_support::logs;

constexpr const char* kMissingInfo = "!\"Fail to \" \"it != mUnitInSlotInfos.end()\"\" !!!\"";

// A squad of the battle as the translators show one.
class SquadOf : public battle::proxy::SquadTranslator {
public:
    SquadOf(int uid, Name name, Team team, int level = 1)
        : mUid(uid), mName(name), mTeam(team), mLevel(level) {}
    int getUid() const override { return mUid; }
    Team getTeam() const override { return mTeam; }
    Name getName() const override { return mName; }
    gameAPI::Unit::Tier getTier() const override { return gameAPI::Unit::Tier::Rare; }
    int getLevel() const override { return mLevel; }
    int getModeValue() const override { return 0; }
    std::vector<gameAPI::AbilityType> getAbilityTypes() const override { return {}; }

private:
    int mUid;
    Name mName;
    Team mTeam;
    int mLevel;
};

class QORViews : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        config::init();
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(27, "battle_trench_assault"));
        gameAPI::Unit::initSystem(100);
        field = new QORBattlefield();
        battle::api::Battlefield::setDefaultInstance(field);
        field->getUnitSlots()->reset();
        battle::view::params::init(battle::view::params::kQOR);
        view = new QORBattlefieldView(UIElement::getScreen());
        battle::view::setBattlefieldView(view);
    }
    void TearDown() override {
        battle::view::destroyBattlefieldView();
        if (battle::api::Battlefield::findDefaultInstance())
            battle::api::Battlefield::destroyDefaultInstance();
        battle::api::BattleContext::get()->reset();
        config::shutdown();
        BattleScene::TearDown();
    }
    // A record of a fresh unit, kept by the fixture.
    const gameAPI::EquippedUnitWithState& record(Name name, uint32_t level = 1) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, level, true));
        return records.emplace_back(model);
    }
    // The record in the team's slot, told to the view as the slot keeper does.
    const gameAPI::Unit& putInSlot(Team team, unsigned slot, const gameAPI::EquippedUnitWithState& unit) {
        field->getUnitSlots()->getSlots(team)[slot].setUnit(&unit);
        view->onUnitInSlotAdded(&unit.getUnit());
        return unit.getUnit();
    }
    // Runs the packs manager until the packs are in.
    void loadAll() {
        ASSERT_GE(frames.pumpUntilReal([] {
            PacksManager::get()->update(0.0f);
            return PacksManager::get()->getNumNotifications() == 0 &&
                   battle::view::getBattlefieldView()->isLoaded();
        }),
                  0);
    }

    QORBattlefield* field = nullptr;
    QORBattlefieldView* view = nullptr;
    std::deque<gameAPI::EquippedUnitWithState> records;
};

TEST_F(QORViews, HeadquartersOfEitherSideGetAFixedFootprintAndDropActions) {
    for (const auto& [uid, team] : {std::pair{3, Team::Left}, std::pair{8, Team::Right}}) {
        SquadOf hq(uid, Name::Headquarters, team);
        view->onCreateSquad(hq, 100, 0.0f, 0.0f);
        auto* made = dynamic_cast<battle::view::QORHQView*>(view->findSquadView(uid));
        ASSERT_NE(made, nullptr) << uid;
        EXPECT_EQ(made->getSize(), glm::vec2(80.0f, 40.0f));
        EXPECT_EQ(made->getTeam(), team);
        bool ran = false;
        made->addAction([&] { ran = true; });
        step();
        EXPECT_FALSE(ran) << uid;
    }
    SquadOf tank(5, Name::T34, Team::Left);
    view->onCreateSquad(tank, 100, 0.0f, 0.0f);
    EXPECT_EQ(dynamic_cast<battle::view::QORHQView*>(view->findSquadView(5)), nullptr);
    view->onRemoveSquad(tank);
    EXPECT_EQ(view->findSquadView(5), nullptr);
    EXPECT_EQ(view->getSquadViews().size(), 2u);
}

TEST_F(QORViews, SlotUnitsPacksAreWantedWhileTheyStandAndSquadsOfTheirKindTakeThem) {
    const gameAPI::Unit& first = putInSlot(Team::Left, 0, record(Name::T34));
    const std::vector<String> packs = view->getSlotUnitPacks().getInfos().front().packs;
    ASSERT_FALSE(packs.empty());
    const gameAPI::Unit& second = putInSlot(Team::Left, 1, record(Name::T34));
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 2) << pack.data();
    // A squad of that Name and level wants the first unit's packs once more.
    SquadOf tank(5, Name::T34, Team::Left);
    view->onCreateSquad(tank, 100, 0.0f, 0.0f);
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 3) << pack.data();
    view->onRemoveSquad(tank);

    view->onUnitInSlotRemoved(&first);
    ASSERT_EQ(view->getSlotUnitPacks().getInfos().size(), 1u);
    EXPECT_EQ(view->getSlotUnitPacks().getInfos().front().unit, &second);
    logs().expectLog(kMissingInfo);
    view->onUnitInSlotRemoved(&first);
    EXPECT_EQ(logs().count(kMissingInfo), 1u);
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 1) << pack.data();
    battle::view::destroyBattlefieldView();
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 0) << "released with the view";
}

TEST_F(QORViews, LoadedOnlyWhenEverySlotUnitsPacksAreInWhateverTheSquads) {
    EXPECT_TRUE(view->isLoaded()) << "empty slots on both sides";
    putInSlot(Team::Right, 2, record(Name::T34));
    // A squad with nothing to load is ready; the slot unit's packs are not.
    SquadOf hq(3, Name::Headquarters, Team::Left);
    view->onCreateSquad(hq, 100, 0.0f, 0.0f);
    EXPECT_FALSE(view->isLoaded());
    ASSERT_NO_FATAL_FAILURE(loadAll());
    EXPECT_TRUE(view->isLoaded());

    // A slot unit the view was never told of.
    field->getUnitSlots()->getSlots(Team::Left)[0].setUnit(&record(Name::T34));
    logs().expectLog(kMissingInfo);
    EXPECT_FALSE(view->isLoaded());

    // Without its battlefield the view is not loaded, and says nothing.
    battle::api::Battlefield::destroyDefaultInstance();
    const size_t reports = logs().count(kMissingInfo);
    EXPECT_FALSE(view->isLoaded());
    EXPECT_EQ(logs().count(kMissingInfo), reports);
}

TEST_F(QORViews, FrontMarkersStandAtTheirLinesAndMoveToTheDraggedTypesSpawnX) {
    PacksManager::get()->wantPacks({"trench"});
    PacksManager::get()->applyPackStates(true);
    view->hideSquadInfoPanels();
    const std::vector<Sprite*>& markers = view->getFrontLines();
    ASSERT_EQ(markers.size(), 3u);
    for (const Sprite* marker : markers)
        ASSERT_NE(marker, nullptr);
    const unsigned madeAt[] = {0, 4, 7};
    const unsigned measuredAt[] = {1, 4, 7};
    auto expectAt = [&](float fieldX, bool visible) {
        for (size_t i = 0; i < 3; ++i) {
            const Sprite* marker = markers[i];
            EXPECT_EQ(marker->getLayer(), 11);
            EXPECT_EQ(marker->isVisible(), visible) << i;
            const glm::vec2 made =
                battle::view::params::toView({0.0f, battle::qor_getLinePosition(madeAt[i])});
            EXPECT_FLOAT_EQ(marker->getPosition().y, made.y) << "keeps the y it was made at " << i;
            const glm::vec2 at =
                battle::view::params::toView({fieldX, battle::qor_getLinePosition(measuredAt[i])});
            EXPECT_FLOAT_EQ(marker->getPosition().x, at.x - marker->getSize().x) << i;
        }
    };
    expectAt(0.0f, false);
    EXPECT_EQ(markers[0]->getSize(), markers[0]->getMaterial()->getPixelSize() * 2.0f);

    view->showFrontLines(true, gameAPI::Unit::Type(1));
    expectAt(8.0f, true);
    view->showFrontLines(true, gameAPI::Unit::Type(0));
    expectAt(12.0f, true);
    view->showFrontLines(false, gameAPI::Unit::Type(3));
    expectAt(0.0f, false);

    view->showFrontLines(true, gameAPI::Unit::Type(2));
    logs().expectLog("'mFrontLines.empty()'");
    view->hideSquadInfoPanels();
    EXPECT_EQ(markers.size(), 3u) << "made once";
    expectAt(0.0f, false);
}

TEST_F(QORViews, TheDragSquadIsTranslucentWithTheFirstSlotUnitsPacks) {
    putInSlot(Team::Left, 0, record(Name::T34));
    std::unique_ptr<SquadView> drag =
        view->createDragSquadView(Name::T34, gameAPI::Unit::Tier::Rare, 3, 1.5f);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->getUid(), 999999u);
    EXPECT_EQ(drag->getTeam(), Team::Left);
    EXPECT_EQ(drag->getAlpha(), 0.5f);
    for (const String& pack : view->getSlotUnitPacks().getInfos().front().packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 2) << pack.data();

    logs().expectLog("'it != mUnitInSlotInfos.end()'");
    std::unique_ptr<SquadView> stranger =
        view->createDragSquadView(Name::Kv1, gameAPI::Unit::Tier::Rare, 1, 0.0f);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->getAlpha(), 0.5f);
}

TEST_F(QORViews, SetUpTheViewJoinsItsQueueWantsTheTrenchAndDrawsIt) {
    battle::api::AttackContext attack;
    battle_test::RecordingFeature feature;
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, attack));
    const unsigned queued = vary::getNumObjects(19);
    view->onChangeState(battle::api::BattleState::Inited, battle::api::BattleState::None);
    EXPECT_EQ(vary::getNumObjects(19) - queued, 1u);
    EXPECT_EQ(view->getPacks(), std::vector<String>{"trench"});
    EXPECT_TRUE(PacksManager::get()->isPacksLoaded({"trench"})) << "applied at once";
    EXPECT_EQ(view->getBackground().getSprites().size(), 9u);
    EXPECT_EQ(QORBattlefieldView::getAllBackgroundsPacks(), std::vector<String>{"trench"});
}

} // namespace
} // namespace qor_view_test
