// The battle UI contexts: the class made for each feature and gameplay type,
// the single current context, the debriefing popups each opens (name, exact
// parameter type, no listener) and the leave and restart hooks.
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleDefeatPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleVictoryPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaBattleDefeatPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaBattleVictoryPopup.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattleUIContext_Arenas.h"
#include "sources/Features/Battle/UI/BattleUIContext_CampaignFaction.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Battle/UI/VYX/VYXDebriefingDefeatPopup.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionBattlePopups.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <memory>
#include <typeinfo>

namespace battle_ui_context_test {
namespace {

using battle::ui::BattleUIContext;
using battle_ui_test::openedPopups;
using battle_ui_test::RecordingPopup;
using Debriefing = gameAPI::AttackingFeature::DebriefingContext;
using Type = gameAPI::Feature::Type;

// The recorders stand under the real popups' names and take what those read.
template <class Real, int Index>
using RecorderFor = game_test::RecordingPopupFor<Real, RecordingPopup<Index>>;
PopupCreator<RecorderFor<campaign_faction::ui::CampaignFactionBattleVictoryPopup, 3>> gFactionVictory{
    battle_ui_test::kRecordedPopups[3], {3, 3}};
PopupCreator<RecorderFor<single_arena::ui::SingleArenaBattleDefeatPopup, 4>> gSingleDefeat{
    battle_ui_test::kRecordedPopups[4], {3, 3}};
PopupCreator<RecorderFor<single_arena::ui::SingleArenaBattleVictoryPopup, 5>> gSingleVictory{
    battle_ui_test::kRecordedPopups[5], {3, 3}};
PopupCreator<RecorderFor<rating_arena::ui::RatingArenaBattleDefeatPopup, 6>> gRatingDefeat{
    battle_ui_test::kRecordedPopups[6], {3, 3}};
PopupCreator<RecorderFor<rating_arena::ui::RatingArenaBattleVictoryPopup, 7>> gRatingVictory{
    battle_ui_test::kRecordedPopups[7], {3, 3}};

using battle_ui_test::TypedFeature;

battle::api::FinishInfo finish(int result) {
    battle::api::FinishInfo info;
    info.result = gameAPI::BattleResult(result);
    return info;
}

class Contexts : public battle_ui_test::BattleUITest {
protected:
    void TearDown() override {
        battle::api::BattleContext::get()->reset();
        BattleUITest::TearDown();
    }
    // The context made for a battle of `type`; gameplay type -1 leaves the
    // player without a profile.
    std::unique_ptr<BattleUIContext> contextFor(Type type, int gameplay) {
        if (gameplay >= 0) {
            if (!PlayerProfile::getInstance())
                enterOwner();
            PlayerProfile::getInstance()->setGameplayType(gameplay);
        }
        return std::unique_ptr<BattleUIContext>(BattleUIContext::create(type));
    }
    // Shows the debriefing and records the listeners of the popups opened;
    // the defeat and victory debriefings are the real popups, recorded from
    // the stack (the victory's parameter is the debriefing).
    static void debrief(BattleUIContext& context, int result) {
        context.showDebriefing(finish(result), Debriefing());
        if (page_manager::getPopupsCount() > openedPopups().size()) {
            auto* top = page_manager::getPopup(0, true);
            const bool victory = dynamic_cast<battle::ui::BattleDebriefingVictoryPopup*>(top) != nullptr;
            if (auto* vyx = dynamic_cast<battle::ui::VYXDebriefingDefeatPopup*>(top)) {
                openedPopups().push_back({top->getName(), uniParamTypeId<battle::ui::VYXBattlePage*>()});
                openedPopups().back().page = vyx->getRootPage();
            } else {
                openedPopups().push_back({top->getName(), victory ? uniParamTypeId<Debriefing>() : 0u});
            }
        }
        battle_ui_test::BattleUITest::readListeners();
    }
};

TEST_F(Contexts, EachFeatureAndGameplayTypeGetsItsClass) {
    struct Case {
        Type type;
        int gameplay;
        const std::type_info& expected;
    };
    const Case cases[] = {
        {Type::Campaign, -1, typeid(BattleUIContext)},
        {Type::Campaign, 3, typeid(battle::ui::BattleUIContext_VYX)},
        {Type::Campaign, 0, typeid(BattleUIContext)},
        {Type::TutorialLogic, 3, typeid(battle::ui::BattleUIContext_VYX)},
        {Type::SingleArena, 3, typeid(battle::ui::BattleUIContext_SingleArena)},
        {Type::RatingArena, 0, typeid(battle::ui::BattleUIContext_RatingArena)},
        {Type::CampaignFaction, 3, typeid(battle::ui::BattleUIContext_CampaignFaction_VYX)},
        {Type::CampaignFaction, 1, typeid(battle::ui::BattleUIContext_CampaignFaction)},
        {Type::Num, 3, typeid(BattleUIContext)},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<BattleUIContext> context = contextFor(c.type, c.gameplay);
        const BattleUIContext& made = *context;
        EXPECT_EQ(typeid(made), c.expected) << int(c.type) << "/" << c.gameplay;
    }
}

TEST_F(Contexts, TheCurrentContextFollowsTheBattleUntilDestroyed) {
    enterOwner();
    PlayerProfile::getInstance()->setGameplayType(PlayerProfile::kGameplayVYX);
    BattleUIContext* first = BattleUIContext::getInstance();
    const BattleUIContext& firstMade = *first;
    EXPECT_EQ(typeid(firstMade), typeid(BattleUIContext)) << "no feature: type 40";
    EXPECT_EQ(BattleUIContext::getInstance(), first);

    TypedFeature campaign(Type::Campaign);
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&campaign, {}));
    EXPECT_EQ(BattleUIContext::getInstance(), first) << "kept until destroyed";
    BattleUIContext::destroyInstance();
    BattleUIContext* second = BattleUIContext::getInstance();
    const BattleUIContext& secondMade = *second;
    EXPECT_EQ(typeid(secondMade), typeid(battle::ui::BattleUIContext_VYX));
}

TEST_F(Contexts, TheBaseDefeatHasNoParameterAndTheVictoryTheDebriefing) {
    BattleUIContext context;
    debrief(context, 1);
    debrief(context, 0);
    ASSERT_EQ(openedPopups().size(), 2u);
    EXPECT_EQ(openedPopups()[0].name, "BattleDebriefingDefeatPopup");
    EXPECT_EQ(openedPopups()[0].typeId, 0u);
    EXPECT_EQ(openedPopups()[1].name, "BattleDebriefingVictoryPopup");
    EXPECT_EQ(openedPopups()[1].typeId, uniParamTypeId<Debriefing>());
    for (const battle_ui_test::OpenedPopup& opened : openedPopups())
        EXPECT_EQ(opened.listener, nullptr) << opened.name;
}

TEST_F(Contexts, TheVYXDefeatCarriesThePageAndTheVictoryIsTheFeatures) {
    battle::ui::BattleUIContext_VYX vyx;
    debrief(vyx, 1);
    auto* page = reinterpret_cast<battle::ui::VYXBattlePage*>(&vyx);
    vyx.setPage(page);
    debrief(vyx, 2);
    debrief(vyx, 0);
    battle::ui::BattleUIContext_CampaignFaction_VYX faction;
    faction.setPage(page);
    debrief(faction, 0);
    debrief(faction, 1);

    ASSERT_EQ(openedPopups().size(), 5u);
    const struct {
        const char* name;
        unsigned typeId;
        battle::ui::VYXBattlePage* page;
    } expected[] = {
        {"VYXDebriefingDefeatPopup", uniParamTypeId<battle::ui::VYXBattlePage*>(), nullptr},
        {"VYXDebriefingDefeatPopup", uniParamTypeId<battle::ui::VYXBattlePage*>(), page},
        {"BattleDebriefingVictoryPopup", uniParamTypeId<Debriefing>(), nullptr},
        {"CampaignFactionBattleVictoryPopup", uniParamTypeId<Debriefing>(), nullptr},
        {"VYXDebriefingDefeatPopup", uniParamTypeId<battle::ui::VYXBattlePage*>(), page},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(openedPopups()[i].name, expected[i].name) << i;
        EXPECT_EQ(openedPopups()[i].typeId, expected[i].typeId) << i;
        EXPECT_EQ(openedPopups()[i].page, expected[i].page) << i;
        EXPECT_EQ(openedPopups()[i].listener, nullptr) << i;
    }
}

TEST_F(Contexts, TheArenasAndTheFactionCampaignOpenTheirOwnPopups) {
    battle::ui::BattleUIContext_SingleArena single;
    battle::ui::BattleUIContext_RatingArena rating;
    battle::ui::BattleUIContext_CampaignFaction faction;
    for (BattleUIContext* context :
         {static_cast<BattleUIContext*>(&single), static_cast<BattleUIContext*>(&rating),
          static_cast<BattleUIContext*>(&faction)}) {
        debrief(*context, 1);
        debrief(*context, 0);
    }
    const char* names[] = {"SingleArenaBattleDefeatPopup", "SingleArenaBattleVictoryPopup",
                           "RatingArenaBattleDefeatPopup", "RatingArenaBattleVictoryPopup",
                           "BattleDebriefingDefeatPopup",  "CampaignFactionBattleVictoryPopup"};
    ASSERT_EQ(openedPopups().size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(openedPopups()[i].name, names[i]);
        EXPECT_EQ(openedPopups()[i].typeId, i % 2 ? uniParamTypeId<Debriefing>() : 0u) << names[i];
    }
}

TEST_F(Contexts, HooksRunASetActionOnceAndAnEmptyOneNothing) {
    battle::ui::BattleUIContext_VYX context;
    using Hook = void (BattleUIContext::*)(BattleUIContext::Action);
    for (Hook hook : {&BattleUIContext::closeBeforeBattle, &BattleUIContext::restartFromPause,
                      &BattleUIContext::quitFromPause, &BattleUIContext::restartAfterDefeat,
                      &BattleUIContext::exitAfterDefeat}) {
        int runs = 0;
        (context.*hook)([&runs] { ++runs; });
        EXPECT_EQ(runs, 1);
        (context.*hook)(nullptr);
    }
}

} // namespace
} // namespace battle_ui_context_test
