// The ability view base: event dispatch, the factory, the registry, packs,
// layers and delayed sounds on the battle queue.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Abilities/AimedFireView.h"
#include "sources/Features/Battle/View/Abilities/AirStrikeView.h"
#include "sources/Features/Battle/View/Abilities/AssistView.h"
#include "sources/Features/Battle/View/Abilities/BattleExcellenceView.h"
#include "sources/Features/Battle/View/Abilities/BattleRageView.h"
#include "sources/Features/Battle/View/Abilities/BomberView.h"
#include "sources/Features/Battle/View/Abilities/ContusionView.h"
#include "sources/Features/Battle/View/Abilities/DeadlyStrikeView.h"
#include "sources/Features/Battle/View/Abilities/DemoralizationView.h"
#include "sources/Features/Battle/View/Abilities/FortifyView.h"
#include "sources/Features/Battle/View/Abilities/HostileAbilityViews.h"
#include "sources/Features/Battle/View/Abilities/LastOrderView.h"
#include "sources/Features/Battle/View/Abilities/MedicalHelpView.h"
#include "sources/Features/Battle/View/Abilities/MinesDeploymentView.h"
#include "sources/Features/Battle/View/Abilities/MortarRoundView.h"
#include "sources/Features/Battle/View/Abilities/PhosphorousBombView.h"
#include "sources/Features/Battle/View/Abilities/RadioInterferenceView.h"
#include "sources/Features/Battle/View/Abilities/RestorationView.h"
#include "sources/Features/Battle/View/Abilities/SharpshootingView.h"
#include "sources/Features/Battle/View/Abilities/SupportAbilityViews.h"
#include "sources/Features/Battle/View/Abilities/SupressiveFireView.h"
#include "sources/Features/Battle/View/Abilities/VYXMortarRoundView.h"
#include "sources/Features/Battle/View/Abilities/VYXPropagandaView.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"
#include "sources/Tools/VantorTimer.h"
#include "tests/support/game/context_fixture.h"

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace ability_view_test {
namespace {

namespace kit = audio::testing;
using battle::BattleEvent;
using battle::view::AbilityView;
using gameAPI::AbilityType;
using gameAPI::Unit;
using test_support::logs;

// Names the handler each event reached.
class RecordingView : public AbilityView {
public:
    explicit RecordingView(int ownerId) : AbilityView(ownerId) {}
    std::vector<std::string> reached;
    static void playSFX(const char* name, float delay) { _playSFX(name, delay); }

protected:
    void _onApplyAbilityRicochet(const BattleEvent&) override { reached.push_back("ricochet"); }
    void _onStartAbilityRepair(const BattleEvent&) override { reached.push_back("repair"); }
    void _onStartAbilityLastOrder(const BattleEvent&) override { reached.push_back("lastOrder"); }
    void _onStartAbilityMedicalHelp(const BattleEvent&) override { reached.push_back("medicalHelp"); }
    void _onStartAbilityMedicalHelpAction(const BattleEvent&) override { reached.push_back("medicalAction"); }
    void _onStartAbilityBarricade(const BattleEvent&) override { reached.push_back("barricade"); }
    void _onStartAbility(const BattleEvent&) override { reached.push_back("start"); }
    void _onBulletHitWithTime(const BattleEvent&) override { reached.push_back("hitWithTime"); }
    void _onBulletHit(const BattleEvent&) override { reached.push_back("hit"); }
    void _onBulletHitWithPosition(const BattleEvent&) override { reached.push_back("hitWithPosition"); }
    void _onLastHit(const BattleEvent&) override { reached.push_back("lastHit"); }
    void _onStartAbilityAssist(const BattleEvent&) override { reached.push_back("assist"); }
    void _onStartOrder(const BattleEvent&) override { reached.push_back("order"); }
    void _onStartOrderSeveralTargets(const BattleEvent&) override { reached.push_back("severalTargets"); }
    void _onStartOrderSingleTarget(const BattleEvent&) override { reached.push_back("singleTarget"); }
    void _onStartOrderMinesDeployment(const BattleEvent&) override { reached.push_back("mines"); }
    void _onMineExplosion(const BattleEvent&) override { reached.push_back("mineExplosion"); }
    void _onStartOrderBarricade(const BattleEvent&) override { reached.push_back("orderBarricade"); }
};

int gBanksLoaded = 0;
void onBanksLoaded() {
    ++gBanksLoaded;
}

class AbilityViews : public game_test::ContextTest {
protected:
    void SetUp() override {
        kit::reset();
        ContextTest::SetUp();
        ASSERT_TRUE(vary::createQueue(VantorTimer::kBattleQueue, {64, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"}));
    }
    void TearDown() override {
        vary::removeQueue(VantorTimer::kBattleQueue);
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        ContextTest::TearDown();
        kit::reset();
    }
    void loadSounds() {
        gBanksLoaded = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        const String folder("packs/features/sounds/media");
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
        ASSERT_GE(frames.pumpUntilReal([] { return gBanksLoaded == 1; }), 0);
    }
    static size_t played(const std::string& event) {
        size_t count = 0;
        for (const kit::InstanceRecord& record : kit::instances())
            count += record.path.ends_with("/" + event) && record.starts > 0;
        return count;
    }
    template <class Strings> static std::vector<std::string> texts(const Strings& strings) {
        std::vector<std::string> out;
        for (const String& text : strings)
            out.push_back(text.data());
        return out;
    }
};

TEST_F(AbilityViews, EventsReachTheirHandlerByTypeAlone) {
    const std::vector<std::pair<int, const char*>> routes = {
        {25, "repair"},         {26, "ricochet"},  {27, "lastOrder"},       {28, "medicalHelp"},
        {29, "medicalAction"},  {30, "barricade"}, {31, "start"},           {32, "hitWithTime"},
        {33, "hitWithTime"},    {34, "hit"},       {35, "hitWithPosition"}, {36, "lastHit"},
        {37, "assist"},         {38, "order"},     {39, "severalTargets"},  {40, "singleTarget"},
        {41, "orderBarricade"}, {42, "mines"},     {43, "mineExplosion"},
    };
    for (const auto& [type, handler] : routes) {
        RecordingView view(1);
        view.onBattleEvent(BattleEvent(type, 0, 5, 1.0f));
        EXPECT_EQ(view.reached, (std::vector<std::string>{handler})) << type;
    }
    RecordingView ignoring(1);
    for (int type = 0; type <= 60; ++type)
        if (type < 25 || type > 43)
            ignoring.onBattleEvent(BattleEvent(type, 0, 5, 1.0f));
    ignoring.onBattleEvent(BattleEvent(-1, 0, 5, 1.0f));
    EXPECT_TRUE(ignoring.reached.empty());
}

TEST_F(AbilityViews, FactoryGivesTheBaseViewAndNoneForThroughShotOrUnknownTypes) {
    for (int type : {0, 2, 16}) {
        const std::unique_ptr<AbilityView> view = AbilityView::create(AbilityType(type), 12);
        ASSERT_NE(view, nullptr) << type;
        EXPECT_EQ(view->getAbilityType(), AbilityType::Num);
        EXPECT_EQ(view->getActionDelay(), 0.0f);
        EXPECT_EQ(view->getProjectileEffect(0), nullptr);
        EXPECT_EQ(AbilityView::find(12), view.get());
    }
    EXPECT_EQ(AbilityView::find(12), nullptr);
    for (int type : {21, 61, 99, -1}) {
        logs().clear();
        logs().expectLog("false");
        EXPECT_EQ(AbilityView::create(AbilityType(type), 12), nullptr) << type;
        EXPECT_EQ(logs().count("false"), 1u) << type;
    }
}

// Every type a battle can send gets its own view class; the three without
// one get the base view and the through shot none (above).
TEST_F(AbilityViews, FactoryGivesEachTypeItsOwnViewClass) {
    using namespace battle::view;
    const std::map<AbilityType, std::type_index> classes = {
        {AbilityType::BattleRage, typeid(BattleRageView)},
        {AbilityType::Stun, typeid(StunView)},
        {AbilityType::IncendiaryShell, typeid(IncendiaryShellView)},
        {AbilityType::Propaganda, typeid(PropagandaView)},
        {AbilityType::DamageWeapon, typeid(DamageWeaponView)},
        {AbilityType::StunningBlowArtillery, typeid(StunningBlowView)},
        {AbilityType::StunningBlowInfantry, typeid(StunningBlowView)},
        {AbilityType::StunningBlowTanks, typeid(StunningBlowView)},
        {AbilityType::PoisonCloud, typeid(PoisonCloudView)},
        {AbilityType::PierceArmor, typeid(SimpleAnimView)},
        {AbilityType::InjuryCommander, typeid(SimpleAnimView)},
        {AbilityType::DamageSight, typeid(SimpleAnimView)},
        {AbilityType::Disorientation, typeid(SimpleAnimView)},
        {AbilityType::VyxAbilityPierceArmor, typeid(SimpleAnimView)},
        {AbilityType::Ricochet, typeid(RicochetView)},
        {AbilityType::PureDamage, typeid(PureDamageView)},
        {AbilityType::Finishing, typeid(FinishingView)},
        {AbilityType::AimedFireArtillery, typeid(AimedFireView)},
        {AbilityType::AimedFireInfantry, typeid(AimedFireView)},
        {AbilityType::AimedFireTanks, typeid(AimedFireView)},
        {AbilityType::PhosphorousBombTanks, typeid(PhosphorousBombView)},
        {AbilityType::PhosphorousBombInfantry, typeid(PhosphorousBombView)},
        {AbilityType::PhosphorousBombArtillery, typeid(PhosphorousBombView)},
        {AbilityType::DeadlyStrike, typeid(DeadlyStrikeView)},
        {AbilityType::MortarRound, typeid(MortarRoundView)},
        {AbilityType::VyxAbilityRocketStrike, typeid(VYXMortarRoundView)},
        {AbilityType::LastOrder, typeid(LastOrderView)},
        {AbilityType::Restoration, typeid(RestorationView)},
        {AbilityType::VyxAbilityHeal, typeid(VYXRestorationView)},
        {AbilityType::RadioInterference, typeid(RadioInterferenceView)},
        {AbilityType::BattleExcellenceGb, typeid(BattleExcellenceView)},
        {AbilityType::BattleExcellenceGermany, typeid(BattleExcellenceView)},
        {AbilityType::BattleExcellenceUsa, typeid(BattleExcellenceView)},
        {AbilityType::BattleExcellenceUssr, typeid(BattleExcellenceView)},
        {AbilityType::Bomber, typeid(BomberView)},
        {AbilityType::SupressiveFire, typeid(SupressiveFireView)},
        {AbilityType::Morale, typeid(MoraleView)},
        {AbilityType::VyxAbilityMorale, typeid(VYXMoraleView)},
        {AbilityType::InspirationArtillery, typeid(InspirationView)},
        {AbilityType::InspirationInfantry, typeid(InspirationView)},
        {AbilityType::InspirationTanks, typeid(InspirationView)},
        {AbilityType::Repair, typeid(RepairView)},
        {AbilityType::DoubleAttack, typeid(DoubleAttackView)},
        {AbilityType::FrenzyArtillery, typeid(FrenzyView)},
        {AbilityType::FrenzyInfantry, typeid(FrenzyView)},
        {AbilityType::FrenzyTanks, typeid(FrenzyView)},
        {AbilityType::Barricade, typeid(BarricadeView)},
        {AbilityType::VyxAbilityBarricade, typeid(VYXBarricadeView)},
        {AbilityType::MinesDeployment, typeid(MinesDeploymentView)},
        {AbilityType::Assist, typeid(AssistView)},
        {AbilityType::AirStrike, typeid(AirStrikeView)},
        {AbilityType::Demoralization, typeid(DemoralizationView)},
        {AbilityType::Contusion, typeid(ContusionView)},
        {AbilityType::MedicalHelp, typeid(MedicalHelpView)},
        {AbilityType::Fortify, typeid(FortifyView)},
        {AbilityType::Sharpshooting, typeid(SharpshootingView)},
        {AbilityType::VyxAbilityPropaganda, typeid(VYXPropagandaView)},

    };
    for (int type = 0; type <= 60; ++type) {
        if (type == 0 || type == 2 || type == 16 || type == 21)
            continue;
        SCOPED_TRACE(type);
        const auto expected = classes.find(AbilityType(type));
        ASSERT_NE(expected, classes.end());
        const std::unique_ptr<AbilityView> view = AbilityView::create(AbilityType(type), 5);
        ASSERT_NE(view, nullptr);
        const AbilityView& made = *view;
        EXPECT_EQ(std::type_index(typeid(made)), expected->second);
    }
}

// A view class joined to the factory, with its own type and delay.
class AimedFireView : public AbilityView {
public:
    AimedFireView(AbilityType type, int ownerId) : AbilityView(ownerId), mType(type) {}
    AbilityType getAbilityType() const override { return mType; }

private:
    AbilityType mType;
};

TEST_F(AbilityViews, AJoinedClassServesItsTypeAndItsActionDelay) {
    const AbilityView::TypeClass joined{[](AbilityType type, int ownerId) -> std::unique_ptr<AbilityView> {
                                            return std::make_unique<AimedFireView>(type, ownerId);
                                        },
                                        nullptr};
    const AbilityView::TypeClass before = AbilityView::joinType(AbilityType::AimedFireTanks, joined);
    const std::unique_ptr<AbilityView> view = AbilityView::create(AbilityType::AimedFireTanks, 3);
    AbilityView::joinType(AbilityType::AimedFireTanks, before);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getAbilityType(), AbilityType::AimedFireTanks);
    EXPECT_FLOAT_EQ(view->getActionDelay(),
                    gameAPI::AbilityCommon::getActionTime(AbilityType::AimedFireTanks));
    EXPECT_GT(view->getActionDelay(), 0.0f);

    const AimedFireView outside(AbilityType(75), 4);
    EXPECT_EQ(outside.getActionDelay(), 0.0f);
}

TEST_F(AbilityViews, FindAnswersTheOldestLiveViewOfAnId) {
    auto older = std::make_unique<RecordingView>(7);
    const RecordingView other(8);
    const RecordingView newer(7);
    EXPECT_EQ(AbilityView::find(7), older.get());
    EXPECT_EQ(AbilityView::find(8), &other);
    older.reset();
    EXPECT_EQ(AbilityView::find(7), &newer);
    EXPECT_EQ(AbilityView::find(9), nullptr);
}

TEST_F(AbilityViews, OrderLayersRiseOnlyDuringAPause) {
    EXPECT_EQ(AbilityView::getOrderZOrder(9022, 0.0f), 9022);
    EXPECT_EQ(AbilityView::getOrderZOrder(9022, 0.5f), 19022);
    EXPECT_EQ(AbilityView::getOrderZOrder(9022, -1.0f), 9022);
}

TEST_F(AbilityViews, PacksAddTheUnitsAnAbilityBrings) {
    const SimpleArray<String, 128> rage = AbilityView::getAnimNames(AbilityType::BattleRage);
    EXPECT_EQ(texts(rage),
              (std::vector<std::string>{"paintstroke_anim", "finishing_bkg", "finishing_skull"}));
    EXPECT_EQ(texts(AbilityView::getPacks(AbilityType::BattleRage, Unit::Name::T34, true)),
              (std::vector<std::string>{"effect_finishing", "effect_finishing", "effect_finishing"}));
    EXPECT_TRUE(AbilityView::getPacks(AbilityType::CombatExperience, Unit::Name::T34, true).empty());

    EXPECT_EQ(AbilityView::getPacks(AbilityType::TankLanding, Unit::Name::Panther, true),
              battle::view::UnitDescription::getResources(Unit::Name::ArmoredTroops, true));
    EXPECT_EQ(texts(AbilityView::getPacks(AbilityType::TankLanding, Unit::Name::Kv1, false))[0],
              "unit_ussr_infantry");
    // A barricade's dust animation first, then the barricade unit's own packs.
    for (AbilityType barricade : {AbilityType::Barricade, AbilityType::VyxAbilityBarricade}) {
        const std::vector<std::string> packs =
            texts(AbilityView::getPacks(barricade, Unit::Name::T34, false));
        ASSERT_GE(packs.size(), 2u);
        EXPECT_EQ(packs.front(), "effect_dust");
        EXPECT_EQ(packs[1], "unit_barricade");
    }

    logs().expectLog("!\"Wrong faction!\"");
    EXPECT_TRUE(AbilityView::getPacks(AbilityType::TankLanding, Unit::Name::NumUnitsUnused, true).empty());
    logs().expectLog("unitName != Unit::Name::Num");
    EXPECT_TRUE(AbilityView::getPacks(AbilityType::TankLanding, Unit::Name::Num, true).empty());
    logs().expectLog("!\"Wrong ability type.\"");
    EXPECT_TRUE(AbilityView::getAnimNames(AbilityType::Num).empty());
}

TEST_F(AbilityViews, DelayedSoundsOutliveTheirViewAndWaitForThePausedBattle) {
    loadSounds();
    auto view = std::make_unique<RecordingView>(1);
    RecordingView::playSFX("Battle_Tank_Fire_Cannon", 0.0f);
    EXPECT_EQ(played("Battle_Tank_Fire_Cannon"), 1u);

    RecordingView::playSFX("Impact_Cannon_Miss", 0.3f);
    view.reset();
    vary::setQueuePaused(VantorTimer::kBattleQueue, true);
    for (int i = 0; i < 10; ++i)
        vary::update(0.05f);
    EXPECT_EQ(played("Impact_Cannon_Miss"), 0u);
    vary::setQueuePaused(VantorTimer::kBattleQueue, false);
    for (int i = 0; i < 5; ++i)
        vary::update(0.05f);
    EXPECT_EQ(played("Impact_Cannon_Miss"), 0u);
    for (int i = 0; i < 3; ++i)
        vary::update(0.05f);
    EXPECT_EQ(played("Impact_Cannon_Miss"), 1u);
}

} // namespace
} // namespace ability_view_test
