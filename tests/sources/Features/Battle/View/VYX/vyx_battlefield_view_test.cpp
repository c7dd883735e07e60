// The VYX road battle's view: the packs of the units put into the formation
// slots and of the advertised hero, handed to their squads and waited for;
// headquarters and ability views; the front line of each road; what it
// wants when the battle is set up; the translucent preview; the pack lists
// the page asks; and the sounds of a whole battle through the translators.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnitHQ.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Abilities/VYXPropagandaView.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/SlotUnitPacks.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "tests/sources/Features/Battle/View/VYX/vyx_view_scene.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/vyx_battle.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <filesystem>

namespace vyx_view_test {
namespace {

using battle::view::SlotUnitPacks;
using battle::view::SquadView;
using gameAPI::AbilityType;
using test_support::logs;
namespace kit = audio::testing;
namespace params = battle::view::params;

constexpr const char* kMissingInfo = "!\"Fail to \" \"it != mUnitInSlotInfos.end()\"\" !!!\"";

bool isSortedAndUnique(const std::vector<String>& packs) {
    return std::is_sorted(packs.begin(), packs.end()) &&
           std::adjacent_find(packs.begin(), packs.end()) == packs.end();
}

bool containsAll(const std::vector<String>& packs, const std::vector<String>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const String& pack) {
        return std::find(packs.begin(), packs.end(), pack) != packs.end();
    });
}

// The view packs of the six abilities every VYX battle prepares.
std::vector<String> vyxAbilityPacks() {
    std::vector<String> packs;
    for (int type = 55; type <= 60; ++type)
        for (const String& pack : battle::view::AbilityView::getPacks(AbilityType(type), Name(78), false))
            packs.push_back(pack);
    return packs;
}

size_t played(const std::string& event) {
    size_t count = 0;
    for (const kit::InstanceRecord& record : kit::instances())
        count += record.path.ends_with("/" + event) && record.starts > 0;
    return count;
}

class VYXViews : public VYXViewScene {};

TEST_F(VYXViews, ASlotUnitAddedTwiceAndRemovedOnceKeepsOneInfoAndOneWant) {
    install();
    const gameAPI::Unit& tank = putInSlot(Team::Left, 0, record(Name::T34));
    view->onUnitInSlotAdded(&tank);
    const std::vector<String> packs = view->getSlotUnitPacks().getInfos().front().packs;
    ASSERT_FALSE(packs.empty());
    EXPECT_EQ(packs, SlotUnitPacks::getUnitPacks(tank));
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 2) << pack.data();
    view->onUnitInSlotRemoved(&tank);
    ASSERT_EQ(view->getSlotUnitPacks().getInfos().size(), 1u);
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 1) << pack.data();

    // A unit never put in a slot changes nothing.
    logs().expectLog(kMissingInfo);
    view->onUnitInSlotRemoved(&record(Name::T34).getUnit());
    EXPECT_EQ(logs().count(kMissingInfo), 1u);
    ASSERT_EQ(view->getSlotUnitPacks().getInfos().size(), 1u);
    EXPECT_EQ(view->getSlotUnitPacks().getInfos().front().unit, &tank);
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 1) << pack.data();

    battle::view::destroyBattlefieldView();
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 0) << "released with the view";
}

TEST_F(VYXViews, ReadyOnlyWhenTheSlotUnitsAndTheHerosPacksAreIn) {
    install();
    EXPECT_TRUE(view->isLoaded()) << "no slot unit and no hero";
    putInSlot(Team::Right, 2, record(Name::T34));
    EXPECT_FALSE(view->isLoaded()) << "a slot unit's packs still loading";
    ASSERT_NO_FATAL_FAILURE(loadAll());

    // A hero the view was never told of keeps the page waiting.
    gameAPI::Unit hero;
    ASSERT_TRUE(hero.init(Name::UssrInfantry, gameAPI::Unit::Tier::Rare, 1, true));
    vyx::testing::setAdsUnit(hero);
    logs().expectLog(kMissingInfo);
    EXPECT_FALSE(view->isLoaded());
    EXPECT_EQ(logs().count(kMissingInfo), 1u);
    view->onUnitInSlotAdded(vyx::getAdsUnit());
    ASSERT_NO_FATAL_FAILURE(loadAll());
    EXPECT_TRUE(view->isLoaded());

    // A slot unit the view was never told of.
    road->field->getUnitSlots()->getSlots(Team::Left)[0].setUnit(&record(Name::T34));
    EXPECT_FALSE(view->isLoaded());
    EXPECT_EQ(logs().count(kMissingInfo), 2u);

    // Without its battlefield the view is not loaded, and says nothing.
    battle::api::Battlefield::destroy(road->field.release());
    battle::api::Battlefield::setDefaultInstance(nullptr);
    EXPECT_FALSE(view->isLoaded());
    EXPECT_EQ(logs().count(kMissingInfo), 2u);
}

TEST_F(VYXViews, AHeroReRolledInPlaceKeepsNoRecordOfItsOldKindsPacks) {
    install();
    gameAPI::Unit first;
    ASSERT_TRUE(first.init(Name::UssrInfantry, gameAPI::Unit::Tier::Rare, 1, true));
    vyx::testing::setAdsUnit(first);
    const gameAPI::Unit* hero = vyx::getAdsUnit();
    view->onUnitInSlotAdded(hero);
    const std::vector<String> oldPacks = SlotUnitPacks::getUnitPacks(*hero);

    gameAPI::Unit second;
    ASSERT_TRUE(second.init(Name::T34, gameAPI::Unit::Tier::Rare, 1, true));
    vyx::testing::setAdsUnit(second);
    ASSERT_EQ(vyx::getAdsUnit(), hero) << "the roll rewrites the one hero";
    const std::vector<String> newPacks = SlotUnitPacks::getUnitPacks(*hero);
    ASSERT_NE(oldPacks, newPacks);
    std::vector<int> wantedBefore;
    for (const String& pack : newPacks)
        wantedBefore.push_back(PacksManager::get()->getRefCount(pack));
    view->onUnitInSlotAdded(hero);
    for (const SlotUnitPacks::UnitInSlotInfo& info : view->getSlotUnitPacks().getInfos())
        EXPECT_EQ(info.packs, newPacks);
    for (const String& pack : oldPacks)
        if (std::find(newPacks.begin(), newPacks.end(), pack) == newPacks.end())
            EXPECT_EQ(PacksManager::get()->getRefCount(pack), 0) << pack.data();
    // One hold for each record; a pack of both kinds was held once already.
    for (size_t i = 0; i < newPacks.size(); ++i) {
        const bool shared = std::find(oldPacks.begin(), oldPacks.end(), newPacks[i]) != oldPacks.end();
        EXPECT_EQ(PacksManager::get()->getRefCount(newPacks[i]), wantedBefore[i] + (shared ? 1 : 2))
            << newPacks[i].data();
    }
    EXPECT_EQ(view->getSlotUnitPacks().find(Name::T34, std::nullopt, false)->packs, newPacks);
}

TEST_F(VYXViews, HeadquartersGetTheirOwnViewAndOnlyAMatchingLevelTakesTheSlotUnitsPacks) {
    install();
    putInSlot(Team::Left, 0, record(Name::T34));
    for (const auto& [uid, team] : {std::pair{3, Team::Left}, std::pair{8, Team::Right}}) {
        ScriptedSquad hq(uid, Name::Headquarters, team);
        view->onCreateSquad(hq, 100, 0.0f, 0.0f);
        const auto* made = dynamic_cast<battle::view::VYXHQView*>(view->findSquadView(uid));
        ASSERT_NE(made, nullptr) << uid;
        EXPECT_EQ(made->getTeam(), team);
        EXPECT_EQ(made->getSize(), glm::vec2(80.0f, 40.0f));
    }
    // A squad that works its own packs out wants its abilities' packs too;
    // the slot unit's list, made without them, does not.
    const AbilityType ability = AbilityType(59);
    const std::vector<String> abilityPacks = battle::view::AbilityView::getPacks(ability, Name::T34, false);
    ASSERT_FALSE(abilityPacks.empty());
    ASSERT_FALSE(containsAll(view->getSlotUnitPacks().getInfos().front().packs, abilityPacks));
    const struct {
        int uid;
        int level;
        int abilityWants;
    } cases[] = {{5, 1, 0}, {6, 2, 1}};
    for (const auto& c : cases) {
        ScriptedSquad tank(c.uid, Name::T34, Team::Left, c.level, {ability});
        view->onCreateSquad(tank, 100, 0.0f, 0.0f);
        ASSERT_NE(view->findSquadView(c.uid), nullptr);
        EXPECT_EQ(dynamic_cast<battle::view::VYXHQView*>(view->findSquadView(c.uid)), nullptr);
        EXPECT_EQ(PacksManager::get()->getRefCount(abilityPacks.front()), c.abilityWants) << c.level;
        view->onRemoveSquad(tank);
        EXPECT_EQ(view->findSquadView(c.uid), nullptr);
    }
    EXPECT_EQ(view->getSquadViews().size(), 2u);
}

TEST_F(VYXViews, AbilitiesGetTheirViewsFromTheFactory) {
    install();
    ScriptedAbility propaganda(12, AbilityType(59));
    view->onCreateAbility(propaganda);
    EXPECT_NE(dynamic_cast<battle::view::VYXPropagandaView*>(propaganda.getListener()), nullptr);
}

TEST_F(VYXViews, FrontLinesStandHiddenWithTheirRightEdgeOnTheStartOfEachRoad) {
    struct Case {
        bool threeRoads;
        float lanes[3];
    };
    // The middle sub-lane of each road, percent across: the three roads'
    // bands, and the standard field's five roads of three sub-lanes each.
    for (const Case& c : {Case{true, {13.5f, 48.5f, 84.0f}}, Case{false, {10.0f, 30.0f, 50.0f}}}) {
        install(c.threeRoads);
        view->showFrontLines(true);
        EXPECT_TRUE(view->getFrontLines().empty()) << "nothing before the battle starts";
        loadVYXPack();
        view->hideSquadInfoPanels();
        const std::vector<Sprite*>& lines = view->getFrontLines();
        ASSERT_EQ(lines.size(), 3u);
        auto expectPlaced = [&](bool visible) {
            for (size_t i = 0; i < 3; ++i) {
                ASSERT_NE(lines[i], nullptr);
                EXPECT_EQ(lines[i]->getLayer(), 11);
                EXPECT_EQ(lines[i]->isVisible(), visible) << i;
                EXPECT_EQ(lines[i]->getSize(), lines[i]->getMaterial()->getPixelSize() * 2.0f);
                const glm::vec2 topRight = lines[i]->getPosition() + glm::vec2(lines[i]->getSize().x, 0.0f);
                const glm::vec2 onRoad = params::toBattle(topRight);
                EXPECT_NEAR(onRoad.x, 0.0f, 0.01f) << c.threeRoads << " " << i;
                EXPECT_NEAR(onRoad.y, c.lanes[i], 0.01f) << c.threeRoads << " " << i;
            }
        };
        expectPlaced(false);
        view->showFrontLines(true);
        expectPlaced(true);

        logs().expectLog("'mFrontLines.empty()'");
        view->hideSquadInfoPanels();
        EXPECT_EQ(lines.size(), 3u) << "made once";
        expectPlaced(false);
        battle::view::destroyBattlefieldView();
        PacksManager::get()->unwantPacks({"vyx"});
    }
}

TEST_F(VYXViews, WithoutTheFrontPictureEachLineIsAnEmptyEntrySkipped) {
    install();
    logs().expectLog("Could not get material 'front' from atlas");
    logs().expectLog("'frontLine'");
    view->hideSquadInfoPanels();
    ASSERT_EQ(view->getFrontLines(), (std::vector<Sprite*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(logs().count("'frontLine'"), 3u);
    view->showFrontLines(true);
    EXPECT_EQ(logs().count("'frontLine'"), 6u);
}

TEST_F(VYXViews, SetUpTheViewJoinsItsQueueWantsTheBattlesPacksAppliedAndLaysTheField) {
    // A gain without an ability has no config entry.
    logs().expectLog("!\"Invalid \" \"AbilityType\" \" enum value!!!\"");
    battle::api::AttackContext attack;
    // An ability bonus, and one without an ability, which is skipped.
    proto_vantor::event::Gains message;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "gains { gain_bonus_type: ABILITIES ability: AIR_STRIKE gain_tier: RARE gain_purpose: ALL }"
        "gains { gain_bonus_type: ABILITIES gain_tier: RARE gain_purpose: ALL }",
        &message));
    for (const proto_vantor::event::Gain& gain : message.gains())
        ASSERT_TRUE(attack.gains.emplace_back().load(gain));
    ASSERT_EQ(attack.gains.back().getAbility(), AbilityType(61));
    // A commander of the enemy, whose order's packs come along.
    auto commander = std::make_shared<gameAPI::Commander>();
    ASSERT_TRUE(commander->init(gameAPI::Commander::Name::KRokossovsky, gameAPI::Commander::Tier::Common, 1, true));
    ASSERT_NE(commander->getAbility(), AbilityType(61));
    attack.enemySquad.set({}, {}, {commander});
    battle_test::RecordingFeature feature;
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, attack));
    install();
    const unsigned queued = vary::getNumObjects(19);
    view->onChangeState(battle::api::BattleState::Inited, battle::api::BattleState::None);
    EXPECT_EQ(vary::getNumObjects(19) - queued, 1u);
    const std::vector<String>& packs = view->getPacks();
    EXPECT_TRUE(containsAll(packs, {"vyx"}));
    EXPECT_TRUE(containsAll(packs, battle::view::AbilityView::getPacks(AbilityType(4), Name(78), false)));
    EXPECT_TRUE(containsAll(packs, vyxAbilityPacks()));
    EXPECT_TRUE(containsAll(packs, battle::view::AbilityView::getPacks(commander->getAbility(), Name(78), false)));
    EXPECT_EQ(PacksManager::get()->getRefCount("vyx"), 1);
    EXPECT_TRUE(PacksManager::get()->isPacksLoaded({"vyx"})) << "applied at once";
    EXPECT_EQ(view->getBackground().getSprites().size(), 10u) << "three tiles, their trees, two headquarters";
}

TEST_F(VYXViews, ARefusedQueueWantsNothingAndLaysNoField) {
    install();
    std::vector<std::unique_ptr<battle_test::QueueProbe>> filling;
    while (vary::getNumObjects(19) < vary::getCapacity(19))
        filling.push_back(std::make_unique<battle_test::QueueProbe>(19));
    view->onInited();
    for (const std::unique_ptr<battle_test::QueueProbe>& probe : filling)
        vary::remove(probe.get());
    EXPECT_TRUE(view->getPacks().empty());
    EXPECT_TRUE(view->getBackground().getSprites().empty());
    EXPECT_EQ(PacksManager::get()->getRefCount("vyx"), 0);
}

TEST_F(VYXViews, ThePreviewIsTranslucentWithThePacksOfTheFirstSlotUnitOfThatNameAtAnyLevel) {
    install();
    putInSlot(Team::Left, 0, record(Name::T34));
    std::unique_ptr<SquadView> preview =
        view->createPreviewSquadView(Name::T34, gameAPI::Unit::Tier::Rare, 3, 1.5f);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getUid(), 999999u);
    EXPECT_EQ(preview->getTeam(), Team::Left);
    EXPECT_EQ(preview->getAlpha(), 0.5f);
    for (const String& pack : view->getSlotUnitPacks().getInfos().front().packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 2) << pack.data();
    EXPECT_TRUE(view->getSquadViews().empty()) << "the caller's, not the view's";

    logs().expectLog("'it != mUnitInSlotInfos.end()'");
    std::unique_ptr<SquadView> stranger =
        view->createPreviewSquadView(Name::Kv1, gameAPI::Unit::Tier::Rare, 1, 0.0f);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->getAlpha(), 0.5f);
}

TEST_F(VYXViews, TheHeroIsDrawnOnlyFromKindsWhosePacksAreOnTheDevice) {
    const std::vector<String> packs = SquadView::getPacks(Name::T34, 1, true, false, nullptr);
    ASSERT_FALSE(packs.empty());
    EXPECT_TRUE(VYXBattlefieldView::areHeroPacksPresent(Name::T34, 1, {}));
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 0) << "nothing wanted for the look " << pack.data();
    // A device without the propaganda's pack: a medal of it keeps the kind out.
    const AbilityType propaganda = AbilityType(59);
    ASSERT_EQ(battle::view::AbilityView::getPacks(propaganda, Name::T34, false).front(), "effect_propaganda");
    PacksManager::shutdown();
    std::filesystem::remove_all(std::filesystem::path(data.path()) / "packs/features/effect_propaganda");
    PacksManager::init();
    EXPECT_FALSE(VYXBattlefieldView::areHeroPacksPresent(Name::T34, 1, {propaganda}));
    EXPECT_TRUE(VYXBattlefieldView::areHeroPacksPresent(Name::T34, 1, {}));
}

// A whole battle through the translators: its clock counts up, so no time
// warning ever plays; the end plays its result and sets the music.
TEST_F(VYXViews, AWholeBattlePlaysNoTimeWarningAndEndsWithItsResult) {
    ASSERT_NO_FATAL_FAILURE(loadSoundBanks());
    const struct {
        Team falls;
        const char* sound;
        unsigned status;
    } cases[] = {{Team::Right, "Battle_Notify_Victory", 2}, {Team::Left, "Battle_Notify_Loss", 3}};
    for (const auto& c : cases) {
        renewBattle();
        battle::proxy::BattlefieldAPITranslator translator(*road->field);
        road->field->addListener(&translator);
        install();
        translator.addListener(view);
        battle::api::AttackContext attack;
        attack.ownerSquad = battle_test::vyxSquad({{Name::T34, gameAPI::Unit::Tier::Rare, 10, 31}});
        attack.enemySquad =
            battle_test::vyxSquad({{Name::PanzerIv, gameAPI::Unit::Tier::Rare, 10, 41}}, {{1, 41}});
        // The battle context the page loads, which the view reads.
        battle_test::RecordingFeature feature;
        battle::api::BattleContext* context = battle::api::BattleContext::get();
        ASSERT_TRUE(context->load(&feature, attack));
        ASSERT_TRUE(road->field->init(context, &road->manager, 0));
        road->field->updateHeadquartersHealthOfBothTeams();
        road->field->start();
        ASSERT_EQ(view->getBackground().getSprites().size(), 10u) << "set up through the translator";
        ASSERT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, sfx_manager::kNoBattleStatus, true));
        for (unsigned status : {0u, 1u})
            ASSERT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, status, false));
        for (int frame = 0; frame < 10 * 60; ++frame) {
            road->step();
            step(battle_test::kStep);
        }
        ASSERT_FALSE(road->field->isFinished());
        for (battle::api::BattleUnit* unit : road->field->getUnits(c.falls, -1, false))
            if (auto* hq = dynamic_cast<battle::api::VYXBattleUnitHQ*>(unit); hq && !hq->isProxy())
                hq->setHealth(0);
        for (int frame = 0; frame < 60 && !road->field->isFinished(); ++frame) {
            road->step();
            step(battle_test::kStep);
        }
        ASSERT_TRUE(road->field->isFinished());
        step(battle_test::kStep);
        EXPECT_EQ(played("Battle_Notify_Time"), 0u);
        EXPECT_EQ(played(c.sound), 1u) << c.sound;
        EXPECT_EQ(sfx_manager::getBattleStatus(), c.status) << c.sound;
        // The view, then the translator, go before their battlefield.
        battle::view::destroyBattlefieldView();
        context->reset();
    }
    sfx_manager::shutdown();
}

class VYXPackLists : public VYXViewScene {};

TEST_F(VYXPackLists, StaticListsAreSortedAndUniqueAndTheCommonOnesAreTheBackgrounds) {
    battle::api::AttackContext attack;
    attack.ownerSquad = battle_test::vyxSquad({{Name::T34, gameAPI::Unit::Tier::Rare, 10, 31}});
    attack.enemySquad = battle_test::vyxSquad({{Name::PanzerIv, gameAPI::Unit::Tier::Rare, 10, 41}});
    battle_test::RecordingFeature feature;
    ASSERT_TRUE(road->context.load(&feature, attack));
    gameAPI::Unit hero;
    ASSERT_TRUE(hero.init(Name::UssrInfantry, gameAPI::Unit::Tier::Rare, 1, true));
    std::vector<String> withoutHero = VYXBattlefieldView::getAvailableUnitsPacks(&road->context);
    vyx::testing::setAdsUnit(hero);
    const std::vector<String> units = VYXBattlefieldView::getAvailableUnitsPacks(&road->context);
    EXPECT_TRUE(isSortedAndUnique(units));
    EXPECT_TRUE(containsAll(units, battle::view::KRUBattlefieldView::getAvailableUnitsPacks(&road->context)));
    EXPECT_TRUE(containsAll(units, SlotUnitPacks::getUnitPacks(hero)));
    EXPECT_FALSE(containsAll(withoutHero, SlotUnitPacks::getUnitPacks(hero)));
    EXPECT_TRUE(containsAll(units, vyxAbilityPacks()));

    EXPECT_TRUE(isSortedAndUnique(VYXBattlefieldView::getAvailableCommandersPacks(&road->context)));
    const std::vector<String> abilities = VYXBattlefieldView::getAbilitiesPacks({AbilityType(4)});
    EXPECT_TRUE(isSortedAndUnique(abilities));
    EXPECT_TRUE(containsAll(abilities, battle::view::VYXBackground::getPacks()));
    EXPECT_TRUE(containsAll(abilities, battle::view::AbilityView::getPacks(AbilityType(4), Name(78), false)));
    EXPECT_TRUE(containsAll(abilities, vyxAbilityPacks()));

    // The background's list as it is: the mode's pack, then both defense
    // buildings', without the optional packs the device lacks, which the
    // battle would wait for in vain.
    std::vector<String> common = {"vyx"};
    for (const Name building : {Name::HqSniper, Name::HqMachinegun}) {
        const unsigned level = gameAPI::Unit::cfg_MaxLevel(gameAPI::Unit::getMaxTier(building));
        for (const String& pack : SquadView::getPacks(building, level, true, false, nullptr))
            common.push_back(pack);
    }
    EXPECT_EQ(std::count(common.begin(), common.end(), String("effect_explosion_final_optional")), 0);
    EXPECT_EQ(VYXBattlefieldView::getCommonPacks(), common);
    EXPECT_EQ(battle::view::VYXBackground::getPacks(), common);
}

using VYXPackListsDeathTest = VYXPackLists;

TEST_F(VYXPackListsDeathTest, TheSquadPackListsNeedABattleContext) {
    EXPECT_DEATH(VYXBattlefieldView::getAvailableUnitsPacks(nullptr),
                 test_support::hardCheckStop("battleContext"));
    EXPECT_DEATH(VYXBattlefieldView::getAvailableCommandersPacks(nullptr),
                 test_support::hardCheckStop("battleContext"));
}

} // namespace
} // namespace vyx_view_test
