// The faction emblem set popups over the entered owner: the amounts they
// start at, plain sets turned into the chosen faction's emblems through the
// choose popup, and random sets opened by the server into one card per entry,
// also when the player closed the popup before the answer.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/ResourcesLogic/UI/Popups/SummonFactionEmblemPopups.h"
#include "sources/Features/ResourcesLogic/UI/Popups/resources_popups.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gameAPI::Unit;
using resources_logic::ui::SummonFactionEmblemByRandomSetPopup;
using resources_logic::ui::SummonFactionEmblemBySetPopup;
using resources_logic::ui::SummonFactionEmblemChoosePopup;
using Type = gameAPI::resource::Type;

constexpr Type kPlainSet = Type::RareFactionEmblemSet;
constexpr Type kRandomSet = Type::CommonRandomFactionEmblemSet;

// The reward popup the emblems are shown in: keeps each reward's items as
// "kind:amount".
class RecordingRewardPopup : public PopupPage {
public:
    static std::vector<std::vector<std::string>>& shown() {
        static std::vector<std::vector<std::string>> rewards;
        return rewards;
    }
    bool _validateCreationParam(Params& params) override {
        std::vector<std::string> items;
        if (params.holds<gameAPI::Reward>())
            for (const gameAPI::RewardItem& item : params.getValue<gameAPI::Reward>().getItems())
                items.push_back(std::to_string(int(item.getResource().type)) + ":" +
                                std::to_string(item.getResource().amount));
        shown().push_back(items);
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingRewardPopup>>
    gRewardCreator{"RewardPopup", {0, 0}};

class EmblemPopups : public game_test::PopupStageTest<game_test::EquipMedalsTest> {
protected:
    void registerFeatures(bool registered) override {
        resources_logic::api::ResourcesLogic::registerFeature(registered);
    }
    void SetUp() override {
        EquipMedalsTest::SetUp();
        game_test::installConfigText(59, "<key>emblem_sets</key><dict>"
                                         "<key>rare_faction_emblem_set</key><dict><key>emblem_count</key>"
                                         "<integer>5</integer></dict>"
                                         "<key>common_random_faction_emblem_set</key><dict><key>emblem_count"
                                         "</key><integer>2</integer></dict>"
                                         "</dict>");
        ASSERT_NO_FATAL_FAILURE(startStage({"warbase_hud", "emblem_sets"}));
        resources_logic::ui::registerPopups();
        RecordingRewardPopup::shown().clear();
        for (Unit::Faction faction : {Unit::Faction::Ussr, Unit::Faction::America,
                                      Unit::Faction::UnitedKingdom, Unit::Faction::Germany})
            setOwned(resources_logic::api::ResourcesLogic::getEmblemOfFaction(faction), 0);
        takeActions();
    }
    void TearDown() override {
        stopStage();
        EquipMedalsTest::TearDown();
    }
    static const Page* top() { return page_manager::getPopup(0, true); }
    static std::string topName() { return top() ? top()->getName() : std::string("<none>"); }
    static UIElement* at(const Page* page, const char* path) {
        const auto* shown = dynamic_cast<const BasePage*>(page);
        return shown ? shown->getRoot()->getChildByPath(path) : nullptr;
    }
    static std::string textOf(const UIElement* elem, const char* name) {
        for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child;
             child = child->getNext()) {
            if (child->getName() == name) {
                if (const auto* text = child->findProp<UIPText>())
                    return text->getText();
                if (const auto* count = child->findProp<UIPResourceCardText>())
                    return count->getText();
            }
            const std::string below = textOf(child, name);
            if (!below.empty())
                return below;
        }
        return {};
    }
    void tapOn(UIElement* elem) {
        ASSERT_NE(elem, nullptr);
        test_support::tap(elem);
        run(30);
    }
};

TEST_F(EmblemPopups, RandomSetsStartAtTheMostThatOpensAtOncePlainSetsAtOne) {
    setOwned(kRandomSet, 25);
    setOwned(kPlainSet, 25);
    auto* random = showFor<SummonFactionEmblemByRandomSetPopup>(Page::Params(kRandomSet), 30);
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->getAmount(), 10);
    page_manager::closePopups(true, true);
    run(3);
    auto* plain = showFor<SummonFactionEmblemBySetPopup>(Page::Params(kPlainSet), 30);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getAmount(), 1);
}

TEST_F(EmblemPopups, PlainSetsGiveTheChosenFactionsEmblemsOnceAFactionIsChosen) {
    setOwned(kPlainSet, 4);
    setOwned(Type::FactionEmblemGermany, 7);
    auto* amount = showFor<SummonFactionEmblemBySetPopup>(Page::Params(kPlainSet), 30);
    ASSERT_NE(amount, nullptr);
    // Minus, plus and maximum, in that order.
    std::vector<UIElement*> buttons;
    for (UIElement* child = at(amount, "Skin.Paper")->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Button")
            buttons.push_back(child);
    ASSERT_EQ(buttons.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(tapOn(buttons[2]));
    ASSERT_NO_FATAL_FAILURE(tapOn(buttons[0]));
    ASSERT_EQ(amount->getAmount(), 3);
    ASSERT_NO_FATAL_FAILURE(tapOn(at(amount, "Skin.Paper.ButtonOn")));

    ASSERT_EQ(topName(), SummonFactionEmblemChoosePopup::getPageName());
    const Page* choose = top();
    EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the amount popup closed";
    for (const char* column : {"0", "1", "2", "3"}) {
        SCOPED_TRACE(column);
        const UIElement* elem = at(choose, (std::string("Skin.Paper.Content.") + column).c_str());
        ASSERT_NE(elem, nullptr);
        EXPECT_EQ(textOf(elem, "Count"), "15");
    }
    EXPECT_EQ(textOf(at(choose, "Skin.Paper.Content.3"), "Owned"), "7");
    UIElement* select = at(choose, "Skin.Paper.Content.Select");
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->isVisible());

    // Nothing is picked up before a faction is chosen.
    ASSERT_NO_FATAL_FAILURE(tapOn(at(choose, "Skin.Button")));
    EXPECT_EQ(top(), choose);
    EXPECT_EQ(owned(kPlainSet), 4u);

    ASSERT_NO_FATAL_FAILURE(tapOn(at(choose, "Skin.Paper.Content.2.ResCard")));
    EXPECT_EQ(static_cast<const SummonFactionEmblemChoosePopup*>(choose)->getFaction(),
              Unit::Faction::UnitedKingdom);
    EXPECT_TRUE(select->isVisible());
    EXPECT_FLOAT_EQ(select->getPos().x, -208.0f + 139.0f * 2.0f);

    // The pick-up closes its own popup from its tap; the action is read
    // before a frame sends it.
    test_support::tap(at(choose, "Skin.Button"));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"3 18 emblem_set_type: 114 faction: 3 count: 3"}));
    run(30);
    EXPECT_EQ(owned(kPlainSet), 1u);
    EXPECT_EQ(owned(Type::FactionEmblemUnitedKingdom), 15u);
    EXPECT_EQ(RecordingRewardPopup::shown(),
              (std::vector<std::vector<std::string>>{
                  {std::to_string(int(Type::FactionEmblemUnitedKingdom)) + ":15"}}));
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_EQ(topName(), "RewardPopup");
}

TEST_F(EmblemPopups, TheChoosePopupTakesItsParameterOrABareSetType) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    const std::string refused = test_support::checkReport("!\"Popup creating failed!\"");
    test_support::logs().expectLog(refused);
    EXPECT_FALSE(PopupPage::show(SummonFactionEmblemChoosePopup::getPageName(), Page::Params(3), nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    const Page* choose = showFor<SummonFactionEmblemChoosePopup>(Page::Params(kPlainSet), 30);
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(textOf(at(choose, "Skin.Paper.Content.0"), "Count"), "5") << "one set";
}

class RandomEmblemSets : public EmblemPopups {
protected:
    // Opens two random sets from the popup and answers with two equal
    // entries of one emblem, after `beforeAnswer`.
    template <class Step> void openTwoAndAnswer(Step beforeAnswer) {
        setOwned(kRandomSet, 2);
        auto* popup = showFor<SummonFactionEmblemByRandomSetPopup>(Page::Params(kRandomSet), 30);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getAmount(), 2);
        ASSERT_NO_FATAL_FAILURE(tapOn(at(popup, "Skin.Paper.ButtonOn")));
        const GSProtocol::RequestHandle posted =
            started("/proto_gs_api/owner/open_random_faction_emblem_set");
        ASSERT_NE(posted, GS_HANDLE_INVALID);
        EXPECT_EQ(owned(kRandomSet), 0u);
        beforeAnswer();
        proto_vantor::OpenRandomFactionEmblemSetResponse reply;
        for (int i = 0; i < 2; ++i) {
            proto_vantor::Resource* emblem = reply.add_emblems();
            emblem->set_resource_type(gameAPI::resource::typeToProto(Type::FactionEmblemUssr));
            emblem->set_amount(3);
        }
        answer(posted, reply);
        for (int i = 0; i < 100 && RecordingRewardPopup::shown().empty(); ++i)
            frame();
        run(30);
        const std::string card = std::to_string(int(Type::FactionEmblemUssr)) + ":3";
        EXPECT_EQ(RecordingRewardPopup::shown(), (std::vector<std::vector<std::string>>{{card, card}}));
        EXPECT_EQ(owned(Type::FactionEmblemUssr), 6u);
    }
};

TEST_F(RandomEmblemSets, EqualEntriesShowAsSeparateCardsAndThePopupCloses) {
    ASSERT_NO_FATAL_FAILURE(openTwoAndAnswer([] {}));
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_EQ(topName(), "RewardPopup");
}

TEST_F(RandomEmblemSets, APopupClosedBeforeTheAnswerStillShowsTheEmblems) {
    ASSERT_NO_FATAL_FAILURE(openTwoAndAnswer([this] {
        page_manager::closePopups(true, true);
        run(3);
        ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    }));
    EXPECT_EQ(topName(), "RewardPopup");
}

} // namespace
