// The alliance search popup over an entered context without alliance: the
// Search button follows the field, a search overtakes the recommended answer,
// each row's action by member count and join type, and a by-request Join
// records one join action, read back from the pending batch.
#include "sources/Features/Alliances/UI/SearchAlliancePopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "tests/sources/CommonUI/popup_test_tools.h"
#include "tests/sources/Features/Alliances/UI/alliance_info_popup_fixture.h"

#include <string>
#include <vector>

namespace alliance_info_popup_test {
namespace {

using alliances::ui::SearchAlliancePopup;

constexpr const char* kRecommendedPath = "/proto_gs_api/alliances/get_recommended_alliances";
constexpr const char* kSearchPath = "/proto_gs_api/alliances/search_alliance";

class SearchPopup : public InfoPopup {
protected:
    void SetUp() override {
        InfoPopup::SetUp();
        popup_test::recordTextFields();
        SearchAlliancePopup::registerPopup();
        ASSERT_NO_FATAL_FAILURE(enterOwner(
            parsed<proto_vantor::OwnerEnterResponse>("profile { player_info { account_id: \"me\" } }")));
        game_test::FakeCampaign::get()->setProgress(1, 0);
        game_test::takeActionTexts();
        search = showFor<SearchAlliancePopup>(Page::Params(), 30);
        ASSERT_NE(search, nullptr);
        recommended = started(kRecommendedPath);
        ASSERT_NE(recommended, GS_HANDLE_INVALID);
    }
    UIElement* findInSearch(const char* name) { return search->getRoot()->findChild(name); }
    UIElement* searchButton() {
        for (UIElement* child = findInSearch("Paper")->getFirstChild(); child; child = child->getNext())
            if (child->getPos() == glm::vec2(624.0f, 84.0f))
                return child;
        return nullptr;
    }
    void type(const std::string& typed) {
        popup_test::openTextField() = nullptr;
        test_support::tap(findInSearch("TextEdit")->getParent());
        ASSERT_NE(popup_test::openTextField(), nullptr);
        popup_test::openTextField()->onEditEnd(typed.c_str(), true);
    }
    // An answer listing the alliances given as text.
    template <class Response> static Response alliancesAnswer(const std::vector<std::string>& alliances) {
        std::string text;
        for (const std::string& alliance : alliances)
            text += "alliances { " + alliance + " } ";
        return parsed<Response>(text);
    }
    UIElement* action(unsigned index) {
        UIElement* cell = findInSearch(std::to_string(index).c_str());
        return cell ? cell->getChildByPath("Row.Action") : nullptr;
    }
    // The key of a row's action text; the label for a Join button.
    std::string actionKey(unsigned index) {
        UIElement* elem = action(index);
        if (!elem)
            return "none";
        if (UIPLocalizable* text = elem->findProp<UIPLocalizable>(); text && !text->getKey().empty())
            return std::string(text->getKey());
        return elem->findProp<UIPButton>() ? "button" : "?";
    }

    SearchAlliancePopup* search = nullptr;
    GSProtocol::RequestHandle recommended = GS_HANDLE_INVALID;
};

TEST_F(SearchPopup, SearchFollowsTheFieldAndSendsTheTextAsTyped) {
    UIElement* button = searchButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isDisabled());
    EXPECT_FLOAT_EQ(button->getAlpha(), 0.5f);
    const std::string typed = "  Iron <b>" + std::string(120, 'x');
    ASSERT_NO_FATAL_FAILURE(type(typed));
    EXPECT_FALSE(button->isDisabled());
    EXPECT_FLOAT_EQ(button->getAlpha(), 1.0f);
    test_support::tap(button);
    // Requests run one at a time: the search goes once the first is answered.
    answer(recommended, proto_vantor::alliance::GetRecommendedAlliancesResponse());
    const GSProtocol::RequestHandle request = started(kSearchPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    proto_vantor::alliance::SearchAllianceRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(request)));
    // Untrimmed, cut at the field's limit; no other filter set.
    EXPECT_EQ(sent.alliance_title_or_external_id(), typed.substr(0, SearchAlliancePopup::kSearchMaxLength));
    EXPECT_EQ(sent.join_type(), 0);
    EXPECT_FALSE(sent.has_free_slot());
    EXPECT_EQ(sent.min_power(), 0u);

    ASSERT_NO_FATAL_FAILURE(type(""));
    EXPECT_TRUE(button->isDisabled());
    EXPECT_FLOAT_EQ(button->getAlpha(), 0.5f);
}

TEST_F(SearchPopup, TheCloseButtonDropsInAndTheContentSlidesInThenBothLeave) {
    search->closeImmediately();
    run(3);
    expectSlides(SearchAlliancePopup::getPageName(), Page::Params(), {"Screen.CloseBtn"});
}

TEST_F(SearchPopup, ASearchOvertakesTheRecommendedAnswer) {
    ASSERT_NO_FATAL_FAILURE(type("Iron"));
    test_support::tap(searchButton());
    answer(recommended, alliancesAnswer<proto_vantor::alliance::GetRecommendedAlliancesResponse>(
                            {allianceText("r1", 1, 3), allianceText("r2", 1, 3)}));
    const GSProtocol::RequestHandle request = started(kSearchPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    EXPECT_TRUE(search->getShownAlliances().empty());
    answer(request,
           alliancesAnswer<proto_vantor::alliance::SearchAllianceResponse>({allianceText("s1", 1, 3)}));
    run(3);
    ASSERT_EQ(search->getShownAlliances().size(), 1u);
    EXPECT_STREQ(search->getShownAlliances()[0]->getInternalId().data(), "s1");
    EXPECT_FALSE(findInSearch("NothingToShow")->isVisible());
}

TEST_F(SearchPopup, RowActionsByCountAndJoinTypeAndAnEmptyAnswer) {
    struct Case {
        int protoJoinType;
        uint32_t members;
        const char* action;
    };
    // Protocol join types: 1 open, 2 closed, 3 by request, 4 stopped.
    const Case cases[] = {{1, 49, "button"},
                          {1, 50, "IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES"},
                          {1, 51, "IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES"},
                          {4, 3, "IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES"},
                          {2, 3, "IDS_ALLIANCES_JOIN_APPLICATIONS_CLOSED"},
                          {3, 3, "button"},
                          {3, 50, "IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES"}};
    // Four rows fit the list: the cases come in two answers.
    const size_t half = 4;
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (size_t i = 0; i < std::size(cases); ++i)
        (i < half ? first : second)
            .push_back(allianceText("a" + std::to_string(i), cases[i].protoJoinType, cases[i].members));
    answer(recommended, alliancesAnswer<proto_vantor::alliance::GetRecommendedAlliancesResponse>(first));
    run(3);
    ASSERT_EQ(search->getShownAlliances().size(), half);
    for (size_t i = 0; i < half; ++i)
        EXPECT_EQ(actionKey(unsigned(i)), cases[i].action) << i;
    // Titles are drawn as sent: the markup's bracket is escaped, not read.
    const std::string title = findInSearch("0")->getChildByPath("Row.Title")->getProp<UIPText>()->getText();
    EXPECT_NE(title.find("clr:red>Iron"), std::string::npos);
    EXPECT_NE(title, "Iron");
    EXPECT_FALSE(findInSearch("NothingToShow")->isVisible());

    ASSERT_NO_FATAL_FAILURE(type("more"));
    test_support::tap(searchButton());
    GSProtocol::RequestHandle request = started(kSearchPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, alliancesAnswer<proto_vantor::alliance::SearchAllianceResponse>(second));
    run(3);
    ASSERT_EQ(search->getShownAlliances().size(), std::size(cases) - half);
    for (size_t i = half; i < std::size(cases); ++i)
        EXPECT_EQ(actionKey(unsigned(i - half)), cases[i].action) << i;

    ASSERT_NO_FATAL_FAILURE(type("none"));
    test_support::tap(searchButton());
    request = started(kSearchPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, proto_vantor::alliance::SearchAllianceResponse());
    run(3);
    EXPECT_TRUE(search->getShownAlliances().empty());
    EXPECT_TRUE(findInSearch("NothingToShow")->isVisible());
}

TEST_F(SearchPopup, ByRequestJoinSendsOneRequestAndTheRowSaysSo) {
    answer(recommended, alliancesAnswer<proto_vantor::alliance::GetRecommendedAlliancesResponse>(
                            {allianceText("b1", 3, 3)}));
    run(3);
    ASSERT_EQ(actionKey(0), "button");
    test_support::tap(action(0));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    run(2);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("internal_alliance_id: \"b1\""), std::string::npos) << actions[0];
    EXPECT_EQ(toasts(), std::vector<std::string>{text("IDS_ALLIANCES_JOIN_REQUEST_SENT")});
    EXPECT_EQ(actionKey(0), "IDS_ALLIANCES_JOIN_REQUEST_SENT");
    // The note takes no tap: nothing more is recorded.
    test_support::tap(action(0));
    EXPECT_TRUE(game_test::takeActionTexts().empty());
    run(2);
    // The player stays without alliance on the client.
    EXPECT_FALSE(Alliances::get()->hasAlliance());
}

TEST_F(SearchPopup, OpenJoinShowsTheJoinedAllianceOrToastsTheRefusal) {
    answer(recommended, alliancesAnswer<proto_vantor::alliance::GetRecommendedAlliancesResponse>(
                            {allianceText("strong", 1, 3) + " required_power_for_join: 1000000000000",
                             allianceText("o1", 1, 3)}));
    run(3);
    test_support::tap(action(0));
    run(2);
    EXPECT_EQ(toasts(), std::vector<std::string>{text("IDS_ALLIANCES_JOIN_ERROR_MIN_POWER")});
    EXPECT_FALSE(Alliances::get()->hasAlliance());
    EXPECT_EQ(page_manager::findPopup(SearchAlliancePopup::kPageName), search);
    EXPECT_EQ(actionKey(0), "button");

    test_support::tap(action(1));
    run(30);
    ASSERT_TRUE(Alliances::get()->hasAlliance());
    EXPECT_STREQ(Alliances::get()->getOwnAlliance()->getInternalId().data(), "o1");
    EXPECT_EQ(page_manager::findPopup(SearchAlliancePopup::kPageName), nullptr);
    EXPECT_NE(page_manager::findPopup(AllianceInfoPopup::kPageName), nullptr);
}

TEST_F(SearchPopup, BestFittingJoinClosesTheSearchAndShowsThePlacedAlliance) {
    UIElement* join = nullptr;
    for (UIElement* child = findInSearch("Skin")->getFirstChild(); child; child = child->getNext())
        if (child->getPos() == glm::vec2(-130.0f, 60.0f))
            join = child;
    ASSERT_NE(join, nullptr);
    test_support::tap(join);
    answer(recommended, proto_vantor::alliance::GetRecommendedAlliancesResponse());
    const GSProtocol::RequestHandle request = started("/proto_gs_api/alliances/get_best_fitting_alliance");
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, parsed<proto_vantor::alliance::GetBestFittingAllianceResponse>(
                        "alliance { " + allianceText("fit", 1, 3) + " }"));
    run(30);
    EXPECT_EQ(page_manager::findPopup(SearchAlliancePopup::kPageName), nullptr);
    ASSERT_TRUE(Alliances::get()->hasAlliance());
    EXPECT_NE(page_manager::findPopup(AllianceInfoPopup::kPageName), nullptr);
}

} // namespace
} // namespace alliance_info_popup_test
