// The base defence's view: its grid cells before and after the start, the
// merge groups and their colours, the drag's display kinds, the slot search
// with the tutorial's allowed list, the cell effects, the battle points of a
// killed enemy, the headquarters' fall and the end's sounds.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/Effects/EffectZULSpawn/EffectZULSpawn.h"
#include "sources/Features/Battle/View/ZUL/ZULHQView.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Battle/View/ZUL/zul_view_scene.h"
#include "tests/support/base/log_capture.h"

#include <algorithm>
#include <tuple>

namespace zul_view_test {
namespace {

using battle::view::Effect;
using battle::view::ZULSlotView;
using test_support::logs;
namespace effects_testing = battle::view::effects_testing;

// A page that shows the battle points' destination and a settable drag.
class PointsPage : public Page, public battle::view::ZULPageState {
public:
    bool dragging = false;
    bool isDraggingUnit() const override { return dragging; }
    UIElement* getPageRoot() const override { return mRoot; }
    bool init(const Params& params) override {
        mRoot = ui_tools::createPageRootElem("ZULViewPointsPage");
        UIElement::getScreen()->addChild(mRoot);
        mRoot->addChild(ui_tools::createElem("IconBattlePoints", 1, nullptr, 0, 0));
        return Page::init(params);
    }
    void release() override {
        mRoot->destroy();
        Page::release();
    }

private:
    UIElement* mRoot = nullptr;
};
PageCreatorOf<PointsPage> gPointsPage("ZULViewPointsPage");
class OtherPage : public Page {};
PageCreatorOf<OtherPage> gOtherPage("ZULViewOtherPage");

// A squad of the battle as the translators show one.
class SquadOf : public battle::proxy::SquadTranslator {
public:
    SquadOf(int uid, Name name, Team team) : mUid(uid), mName(name), mTeam(team) {}
    int getUid() const override { return mUid; }
    Team getTeam() const override { return mTeam; }
    Name getName() const override { return mName; }
    gameAPI::Unit::Tier getTier() const override { return gameAPI::Unit::Tier::Rare; }
    int getLevel() const override { return 1; }
    int getModeValue() const override { return 0; }
    std::vector<gameAPI::AbilityType> getAbilityTypes() const override { return {}; }

private:
    int mUid;
    Name mName;
    Team mTeam;
};

uint32_t rgb(const UIElement* element) {
    const glm::vec4 c = element->findProp<UIPImage>()->getSprite()->getColor();
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

class ZULViews : public ZULViewScene {
protected:
    // The merge groups of the cells after a refresh, -1 for an unlit one.
    std::vector<int> groups() const {
        std::vector<int> out(view->getSlotViews().size(), -1);
        for (const auto& [index, group] : view->getSlotHighlights())
            out[size_t(index)] = group;
        return out;
    }
    std::vector<effects_testing::LiveEffect> effectsOf(Effect::Type type) const {
        std::vector<effects_testing::LiveEffect> out;
        for (const auto& live : effects_testing::runList(false))
            if (live.type == type)
                out.push_back(live);
        return out;
    }
    static void goTo(const char* page) {
        page_manager::gotoPage(page);
        for (int i = 0; i < 3; ++i)
            page_manager::update(kFrame);
        ASSERT_EQ(page_manager::getCurrentPage()->getName(), page);
    }
};

TEST_F(ZULViews, BeforeTheStartEveryCellShowsWhiteAndAfterItOnlyMergeableOnes) {
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_EQ(view->getSlotViews().size(), 9u);
    placeIn(0, Name::UssrInfantry, 0);
    placeIn(4, Name::UssrInfantry, 0);
    placeIn(8, Name::T34, 0);
    for (unsigned i = 0; i < 9; ++i) {
        EXPECT_TRUE(cell(i)->isVisible()) << i;
        EXPECT_EQ(cell(i)->getName(), String("Slot_%u", i));
        EXPECT_FLOAT_EQ(cell(i)->getAlpha(), 0.5f) << i;
        EXPECT_EQ(rgb(cell(i)), 0xFFFFFFu) << i;
        EXPECT_EQ(cell(i)->getGlobalZOrder(), 11);
        EXPECT_FALSE(cell(i)->findChild("glow")->isVisible());
    }
    view->onChangeState(battle::api::BattleState::Running, battle::api::BattleState::Inited);
    for (unsigned i = 0; i < 9; ++i)
        EXPECT_EQ(cell(i)->isVisible(), i == 0 || i == 4) << i;
    EXPECT_EQ(rgb(cell(0)), 0x00FF48u);
}

TEST_F(ZULViews, PairsOfAKindShareAGroupAndAGroupIsFreedOnlyWhenItsKindStopsMerging) {
    ASSERT_NO_FATAL_FAILURE(begin());
    placeIn(0, Name::UssrInfantry, 1);
    placeIn(1, Name::UssrInfantry, 1);
    placeIn(3, Name::UssrInfantry, 1);
    placeIn(4, Name::UssrInfantry, 1);
    placeIn(6, Name::T34, 0);
    placeIn(7, Name::T34, 0);
    placeIn(8, Name::UssrInfantry, 2);
    view->refreshSlots(false);
    EXPECT_EQ(groups(), (std::vector<int>{0, 0, -1, 0, 0, -1, 1, 1, -1}));
    EXPECT_EQ(rgb(cell(0)), 0x00FF48u);
    EXPECT_EQ(rgb(cell(6)), 0x00C0FFu);

    // One one-star pair merges: the other keeps group 0; the new two-star
    // unit pairs with the one at 8 in the next free group.
    zul->field->moveUnit(0, 1);
    view->refreshSlots(false);
    EXPECT_EQ(groups(), (std::vector<int>{-1, 2, -1, 0, 0, -1, 1, 1, 2}));
    // The last one-star pair merges: group 0 is free again.
    zul->field->moveUnit(3, 4);
    view->refreshSlots(false);
    EXPECT_EQ(groups(), (std::vector<int>{-1, 2, -1, -1, 2, -1, 1, 1, 2}));
    placeIn(0, Name::UssrInfantry, 1);
    placeIn(3, Name::UssrInfantry, 1);
    view->refreshSlots(false);
    EXPECT_EQ(groups(), (std::vector<int>{0, 2, -1, 0, 2, -1, 1, 1, 2}));
}

TEST_F(ZULViews, SixMergeablePairsOfSixKindsLightFive) {
    ASSERT_NO_FATAL_FAILURE(begin(4));
    ASSERT_EQ(view->getSlotViews().size(), 12u);
    // A kind is a Name with a star count.
    const std::pair<Name, unsigned> kinds[] = {{Name::UssrInfantry, 0}, {Name::T34, 0},
                                               {Name::UssrInfantry, 1}, {Name::Kv1, 0},
                                               {Name::UssrInfantry, 2}, {Name::PanzerIv, 0}};
    for (unsigned pair = 0; pair < 6; ++pair) {
        placeIn(2 * pair, kinds[pair].first, kinds[pair].second);
        placeIn(2 * pair + 1, kinds[pair].first, kinds[pair].second);
    }
    view->refreshSlots(false);
    EXPECT_EQ(groups(), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, -1, -1}));
    for (int group = 0; group < 5; ++group)
        EXPECT_EQ(rgb(cell(unsigned(2 * group))), ZULSlotView::getColours(group).element) << group;
    EXPECT_FALSE(cell(10)->isVisible());
}

TEST_F(ZULViews, DragKindsLightTheCellAndItsGlow) {
    ASSERT_NO_FATAL_FAILURE(begin());
    placeIn(0, Name::UssrInfantry, 0);
    placeIn(1, Name::UssrInfantry, 0);
    auto& slots = zul->field->getSlots();
    const struct {
        unsigned cell;
        int kind;
        float alpha;
        uint32_t colour;
        bool glow;
        uint32_t glowColour;
    } cases[] = {{0, 1, 1.0f, 0x00FF48, true, 0x003A03}, {2, 3, 1.0f, 0xFFFFFF, true, 0x1D1D1D},
                 {1, 3, 1.0f, 0x00FF48, true, 0x003A03}, {5, 5, 1.0f, 0xFFFFFF, true, 0x1D1D1D},
                 {1, 2, 0.5f, 0x00FF48, false, 0},       {4, 0, 0.5f, 0xFFFFFF, false, 0}};
    for (const auto& c : cases) {
        for (auto& slot : slots)
            slot.kind = 0;
        slots[c.cell].kind = c.kind;
        view->refreshSlots(true);
        const UIElement* element = cell(c.cell);
        EXPECT_TRUE(element->isVisible()) << c.kind;
        EXPECT_FLOAT_EQ(element->getAlpha(), c.alpha) << c.kind;
        EXPECT_EQ(rgb(element), c.colour) << c.kind;
        const UIElement* glow = element->findChild("glow");
        EXPECT_EQ(glow->isVisible(), c.glow) << c.kind;
        if (c.glow) {
            EXPECT_EQ(rgb(glow), c.glowColour) << c.kind;
        }
    }
}

TEST_F(ZULViews, ATouchFindsTheNearestAllowedCellInsideTheGrid) {
    ASSERT_NO_FATAL_FAILURE(begin());
    auto screenOf = [](unsigned column, unsigned row) {
        const battle::EventPoint centre = zul_getCellPosition(column, row);
        glm::vec2 at = battle::view::params::toView({centre.x + 1.0f, centre.y - 1.0f});
        return battle::view::params::fieldToScreen(at);
    };
    auto& slots = zul->field->getSlots();
    EXPECT_EQ(view->findSlotAtScreenPosition(screenOf(0, 1)), &slots[3]);
    EXPECT_EQ(view->findSlotAtScreenPosition(screenOf(2, 2)), &slots[8]);
    view->addAllowedSlot(4);
    EXPECT_EQ(view->findSlotAtScreenPosition(screenOf(0, 1)), nullptr);
    EXPECT_EQ(view->findSlotAtScreenPosition(screenOf(1, 1)), &slots[4]);
    view->clearAllowedSlots();
    EXPECT_EQ(view->findSlotAtScreenPosition(screenOf(0, 1)), &slots[3]);
    glm::vec2 outside = battle::view::params::toView({float(zul_getLeftSlotsLength()) + 5.0f, 50.0f});
    EXPECT_EQ(view->findSlotAtScreenPosition(battle::view::params::fieldToScreen(outside)), nullptr);

    // A battle without cells, then none at all.
    battle::api::Battlefield::destroy(zul->field.release());
    zul.reset();
    auto* empty = new ZULBattlefield();
    battle::api::Battlefield::setDefaultInstance(empty);
    logs().expectLog("'currentBestBattleSlot != nullptr'");
    EXPECT_EQ(view->findSlotAtScreenPosition(screenOf(0, 1)), nullptr);
    EXPECT_EQ(logs().count("'currentBestBattleSlot != nullptr'"), 1u);
    battle::api::Battlefield::destroy(empty);
    EXPECT_EQ(view->findSlotAtScreenPosition(screenOf(0, 1)), nullptr);
    view->refreshSlots(true);
    EXPECT_FALSE(view->isLoaded());
    EXPECT_EQ(logs().count("'currentBestBattleSlot != nullptr'"), 1u);
}

TEST_F(ZULViews, CellEffectsPlayInTheirCellsAndASwapMovesTheSpawns) {
    ASSERT_NO_FATAL_FAILURE(begin());
    view->zul_onMerge(4);
    const std::vector<effects_testing::LiveEffect> merges = effectsOf(Effect::Type::ZULMerge);
    ASSERT_EQ(merges.size(), 1u);
    const float s = view->getSlotViews()[4]->getScale();
    const auto& merge = merges.front().record->getValue<battle::view::EffectSimple::Params>();
    EXPECT_FLOAT_EQ(merge.scale, 3.6f * s);
    EXPECT_FALSE(merge.looped);
    EXPECT_FLOAT_EQ(merge.offset.y, -180.0f * s);
    EXPECT_EQ(merge.offset.x, 0.0f);
    EXPECT_TRUE(merge.additive);
    EXPECT_EQ(merge.alpha, 1.0f);
    EXPECT_EQ(merges.front().placement.layer, 9022);
    EXPECT_EQ(merges.front().placement.position, view->getSlotViews()[4]->getViewPosition());
    view->zul_onMerge(9);
    EXPECT_EQ(effectsOf(Effect::Type::ZULMerge).size(), 1u) << "no such cell";

    view->zul_onCellFilled(2);
    view->zul_onCellFilled(6);
    const std::shared_ptr<Effect> at2 = view->getSlotViews()[2]->spawnEffect();
    const std::shared_ptr<Effect> at6 = view->getSlotViews()[6]->spawnEffect();
    ASSERT_NE(at2, nullptr);
    ASSERT_NE(at6, nullptr);
    EXPECT_EQ(at2->getType(), Effect::Type::ZULSpawn);
    EXPECT_FLOAT_EQ(at2->getRecord().getValue<battle::view::EffectZULSpawn::Params>().slotScale,
                    view->getSlotViews()[2]->getScale());
    view->zul_onCellsSwapped(2, 6);
    EXPECT_EQ(view->getSlotViews()[2]->spawnEffect(), at6);
    EXPECT_EQ(view->getSlotViews()[6]->spawnEffect(), at2);
    EXPECT_EQ(at6->getDynamicParams().position, view->getSlotViews()[2]->getViewPosition());
    EXPECT_EQ(at2->getDynamicParams().position, view->getSlotViews()[6]->getViewPosition());
    view->zul_onCellsSwapped(2, 12);
    EXPECT_EQ(view->getSlotViews()[2]->spawnEffect(), at6) << "no such cell: nothing moves";
}

TEST_F(ZULViews, AKilledEnemySendsItsBattlePointsToThePageIcon) {
    ASSERT_NO_FATAL_FAILURE(begin());
    collect_effect::testing::reset();
    logs().expectLog("'it != mUnitInSlotInfos.end()'");
    SquadOf enemy(40, Name::Stg44Soldiers, Team::Right), ours(41, Name::Stg44Soldiers, Team::Left);
    view->onCreateSquad(enemy, 100, 0.0f, 180.0f);
    view->onCreateSquad(ours, 100, 0.0f, 0.0f);
    const size_t children = [&] {
        size_t n = 0;
        for (UIElement* child = view->getContent()->getFirstChild(); child; child = child->getNext())
            ++n;
        return n;
    }();
    // Squads of the view the battle does not know.
    logs().expectLog("'it != mBattleUnits.end()'");
    view->zul_onUnitChanged(40);
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 0u) << "no page shows the icon";
    ASSERT_NO_FATAL_FAILURE(goTo("ZULViewPointsPage"));
    view->zul_onUnitChanged(41);
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 0u) << "one of ours";
    view->zul_onUnitChanged(40);
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 1u);
    size_t after = 0;
    for (UIElement* child = view->getContent()->getFirstChild(); child; child = child->getNext())
        ++after;
    EXPECT_EQ(after, children) << "the icon element is gone at once";
    collect_effect::stopAll();
    // The copies in flight go with the page.
    ASSERT_NO_FATAL_FAILURE(goTo("ZULViewOtherPage"));
}

TEST_F(ZULViews, TheHeadquartersFallsInFifteenExplosionsAndThreeFiresThenShakes) {
    ASSERT_NO_FATAL_FAILURE(begin());
    zul->field->start();
    battle::api::BattleUnit* hq = nullptr;
    for (battle::api::BattleUnit* unit : zul->field->getUnits(Team::Left, -1, false))
        if (unit->getUnit().getName() == Name::Headquarters)
            hq = unit;
    ASSERT_NE(hq, nullptr);
    for (const bool withoutShake : {true, false}) {
        game_test::configDict(27, "base_defense").removeElem("without_camera_shake");
        game_test::configDict(27, "base_defense").addBool("without_camera_shake", withoutShake);
        effects_testing::runList(false);
        const size_t before = effectsOf(Effect::Type::ExplosionMedium).size();
        const size_t firesBefore = effectsOf(Effect::Type::Fire).size();
        view->zul_onUnitChanged(int(hq->getUID()));
        const auto explosions = effectsOf(Effect::Type::ExplosionMedium);
        ASSERT_EQ(explosions.size() - before, 15u);
        for (size_t i = 0; i < 15; ++i) {
            const auto& placement = explosions[before + i].placement;
            EXPECT_NEAR(placement.delay, float(i) * 0.133f, 0.1001f) << i;
            const glm::vec2 field = battle::view::params::toBattle(placement.position);
            EXPECT_GE(field.x, -13.01f);
            EXPECT_LE(field.x, -6.99f);
            EXPECT_EQ(explosions[before + i].record->getValue<battle::view::EffectSimple::Params>().scale,
                      1.45f);
        }
        const auto fires = effectsOf(Effect::Type::Fire);
        ASSERT_EQ(fires.size() - firesBefore, 3u);
        for (size_t k = 0; k < 3; ++k) {
            const auto& fire = fires[firesBefore + k];
            const auto& source = explosions[before + 2 * k + 1].placement;
            EXPECT_EQ(fire.placement.layer, 11);
            EXPECT_FLOAT_EQ(fire.placement.delay, source.delay + 0.2f);
            EXPECT_EQ(fire.placement.position, source.position);
            EXPECT_TRUE(fire.record->getValue<battle::view::EffectSimple::Params>().looped);
        }
    }
}

TEST_F(ZULViews, ThePageDragStateDecidesWhatASpawnOrDeathShows) {
    ASSERT_NO_FATAL_FAILURE(begin());
    view->onChangeState(battle::api::BattleState::Running, battle::api::BattleState::Inited);
    EXPECT_FALSE(cell(5)->isVisible());
    view->zul_onCellsRefresh();
    EXPECT_FALSE(cell(5)->isVisible()) << "not the base defence page: no refresh asked";
    ASSERT_NO_FATAL_FAILURE(goTo("ZULViewPointsPage"));
    auto* page = dynamic_cast<PointsPage*>(page_manager::getCurrentPage());
    page->dragging = true;
    view->zul_onCellsRefresh();
    EXPECT_TRUE(cell(5)->isVisible()) << "a drag shows every cell";
    page->dragging = false;
    logs().expectLog("'it != mBattleUnits.end()'");
    view->zul_onUnitChanged(77);
    EXPECT_FALSE(cell(5)->isVisible());
    // A pending unit lights its cell's spawn and refreshes without the drag.
    page->dragging = true;
    view->zul_onCellFilled(5);
    EXPECT_FALSE(cell(5)->isVisible());
    ASSERT_NO_FATAL_FAILURE(goTo("ZULViewOtherPage"));
}

TEST_F(ZULViews, ThePreviewIsTranslucentAndThePackListsAreSortedWithTheBackgrounds) {
    ASSERT_NO_FATAL_FAILURE(begin());
    const gameAPI::EquippedUnitWithState& record =
        *zul->field->getUnitSlots()->getSlots(Team::Left).front().getUnit();
    view->onUnitInSlotAdded(&record.getUnit());
    std::unique_ptr<battle::view::SquadView> preview =
        view->createSlotUnitPreview(Name::UssrInfantry, gameAPI::Unit::Tier::Rare, 1, 0.0f);
    EXPECT_EQ(preview->getUid(), 999999u);
    EXPECT_EQ(preview->getAlpha(), 0.5f);
    EXPECT_EQ(preview->getTeam(), Team::Left);
    preview.reset();
    // The enemy's slot unit was never told: not loaded, with a report.
    logs().expectLog("!\"Fail to \" \"it != mUnitInSlotInfos.end()\"\" !!!\"");
    EXPECT_FALSE(view->isLoaded());

    const std::vector<String> packs = ZULBattlefieldView::getPacks({});
    EXPECT_TRUE(std::is_sorted(packs.begin(), packs.end()));
    EXPECT_EQ(std::adjacent_find(packs.begin(), packs.end()), packs.end());
    for (const char* pack : {"base_defense", "battlefield_tunisia", "effect_explosion_medium", "effect_fire"})
        EXPECT_NE(std::find(packs.begin(), packs.end(), String(pack)), packs.end()) << pack;
    EXPECT_EQ(ZULBattlefieldView::getBackgroundPacks(),
              (std::vector<String>{"base_defense", "battlefield_tunisia"}));
    const std::vector<String> units = ZULBattlefieldView::getUnitPacks(&zul->context);
    EXPECT_TRUE(std::is_sorted(units.begin(), units.end()));
    EXPECT_FALSE(units.empty());
}

TEST_F(ZULViews, TheEndPlaysItsResultAndSetsTheBattleMusic) {
    ASSERT_NO_FATAL_FAILURE(begin());
    static int loaded = 0;
    loaded = 0;
    event::regHandler<event::Id::SoundBanksLoaded, [] { ++loaded; }>();
    const String folder("packs/features/sounds/media");
    ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
    ASSERT_GE(frames.pumpUntilReal([] { return loaded == 1; }), 0);
    for (const auto& [result, sound, status] : {std::tuple{0, "event:/Battle/Battle_Notify_Victory", 2u},
                                                std::tuple{1, "event:/Battle/Battle_Notify_Loss", 3u}}) {
        ASSERT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, sfx_manager::kNoBattleStatus, true));
        for (unsigned running : {0u, 1u})
            ASSERT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, running, false));
        battle::api::FinishInfo info;
        info.result = gameAPI::BattleResult(result);
        view->onBattleFinish(info, gameAPI::Reward());
        EXPECT_EQ(audio::testing::instances().back().path, sound) << result;
        EXPECT_EQ(sfx_manager::getBattleStatus(), status) << result;
    }
    sfx_manager::shutdown();
}

TEST_F(ZULViews, TheHeadquartersGetsAFixedSquadAndAFormationKindItsSlotUnitsPacks) {
    ASSERT_NO_FATAL_FAILURE(begin());
    const gameAPI::EquippedUnitWithState& record =
        *zul->field->getUnitSlots()->getSlots(Team::Left).front().getUnit();
    view->onUnitInSlotAdded(&record.getUnit());
    const std::vector<String> packs = view->getSlotUnitPacks().getInfos().front().packs;
    ASSERT_FALSE(packs.empty());
    const struct {
        int uid;
        Name name;
        bool headquarters;
    } cases[] = {{3, Name::Headquarters, true}, {5, Name::UssrInfantry, false}};
    for (const auto& c : cases) {
        SquadOf squad(c.uid, c.name, Team::Left);
        view->onCreateSquad(squad, 100, 0.0f, 0.0f);
        battle::view::SquadView* made = view->findSquadView(c.uid);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(dynamic_cast<battle::view::ZULHQView*>(made) != nullptr, c.headquarters) << c.uid;
        if (c.headquarters) {
            EXPECT_EQ(made->getSize(), glm::vec2(80.0f, 40.0f));
        }
    }
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 2)
            << "the slot unit's and its squad's " << pack.data();
    view->onUnitInSlotRemoved(&record.getUnit());
    for (const String& pack : packs)
        EXPECT_EQ(PacksManager::get()->getRefCount(pack), 1) << pack.data();
}

} // namespace
} // namespace zul_view_test
