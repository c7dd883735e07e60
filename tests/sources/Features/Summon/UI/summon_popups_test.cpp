// The new-item popup (opening, skip, rays, voice lines, journal, back button)
// and the random-set popup (amounts within what is owned, the open button or
// the not-enough toast), over their scripted kinds.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "tests/sources/Features/Summon/UI/summon_screen.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace summon_popups_test {

using game_test::NewItemParam;
using game_test::TestNewItemPopup;
using game_test::TestRandomSetPopup;
using page_test::tap;

class NewItemPopup : public summon_screen_test::SummonScreen {
protected:
    TestNewItemPopup* showPopup(const NewItemParam& param) {
        EXPECT_TRUE(PopupPage::show("SummonTestNewItemPopup", Page::Params(param), nullptr));
        run(1);
        return topPopup<TestNewItemPopup>();
    }
    static bool raysRunning() { return !rays_effect::testing::running().empty(); }
    // The voice lines played since `from`.
    static std::vector<std::string> voices(size_t from) {
        std::vector<std::string> out;
        for (const std::string& path : played(from))
            if (path.rfind("event:/Recruit/", 0) == 0)
                out.push_back(path);
        return out;
    }
};

TEST_F(NewItemPopup, ATapEndsTheOpeningAndTheRaysFollow) {
    const size_t before = playedCount();
    TestNewItemPopup* popup = showPopup({3, 0, 3, {-200.0f, 100.0f}, 0.5f});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpening());
    UIElement* skip = popup->getRoot()->getChild("SkipAnimBtn");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(raysRunning());

    tap(skip);
    run(2);
    EXPECT_FALSE(popup->isOpening());
    EXPECT_EQ(popup->getRoot()->getChild("SkipAnimBtn"), nullptr);
    EXPECT_TRUE(raysRunning());
    // The card stands at the centre, at full size, when the opening ends.
    UIElement* card = popup->getRoot()->getChild("UnitCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPos(), glm::vec2(0.0f, 20.0f));
    EXPECT_FLOAT_EQ(popup->getRoot()->getChild("Title")->getAlpha(), 1.0f);

    // Infantry of faction 3: its rarity's line at once, the nation's 2 s later.
    EXPECT_EQ(voices(before), std::vector<std::string>{"event:/Recruit/Recruit_Infantry_Epic"});
    run(60);
    EXPECT_EQ(voices(before), (std::vector<std::string>{"event:/Recruit/Recruit_Infantry_Epic",
                                                        "event:/Recruit/Recruit_Infantry_GER"}));
}

TEST_F(NewItemPopup, WithoutATapTheRaysWaitForTheOpening) {
    TestNewItemPopup* popup = showPopup({1, 1, 3});
    ASSERT_NE(popup, nullptr);
    run(5);
    EXPECT_TRUE(popup->isOpening());
    EXPECT_FALSE(raysRunning());
    run(10);
    EXPECT_FALSE(popup->isOpening());
    EXPECT_TRUE(raysRunning());
    EXPECT_EQ(popup->getRarityColor(), units_logic::ui::lib::getRarityColor(1, false));
}

TEST_F(NewItemPopup, VoiceLinesByTypeAndGrade) {
    struct Case {
        NewItemParam param;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {{2, 0, 0}, {"event:/Recruit/Recruit_Infantry_Common", "event:/Recruit/Recruit_Infantry_USSR"}},
        {{0, 1, 3}, {"event:/Recruit/Recruit_Tank_Common"}},
        {{1, 2, 1}, {"event:/Recruit/Recruit_Artillery_Rare"}},
        {{5, 0, 9}, {"event:/Recruit/Recruit_Infantry_Epic"}},
        {{3, 7, 0}, {}},
    };
    for (const Case& c : cases) {
        const size_t before = playedCount();
        ASSERT_NE(showPopup(c.param), nullptr);
        run(60);
        EXPECT_EQ(voices(before), c.played) << c.param.rarity << " " << c.param.unitType;
        topPopup()->closeImmediately();
        run(2);
    }
}

TEST_F(NewItemPopup, TheBackButtonStaysAndTheJournalOpens) {
    TestNewItemPopup* popup = showPopup({1, 0, 1});
    run(15);
    popup->onBackButtonPressed();
    run(2);
    EXPECT_EQ(topPopup(), popup);
    tap(popup->getRoot()->getChild("JournalBtn"));
    run(3);
    EXPECT_EQ(game_test::RecordingSummonTargetPopup::opened(),
              (std::vector<std::pair<std::string, int>>{{"UnitsJournalPopup", 4}}));
}

class RandomSetPopup : public summon_screen_test::SummonScreen {
protected:
    void SetUp() override {
        SummonScreen::SetUp();
        TestRandomSetPopup::opened().clear();
        TestRandomSetPopup::mode() = 0;
    }
    TestRandomSetPopup* showPopup(uint64_t owned) {
        TestRandomSetPopup::owned() = owned;
        EXPECT_TRUE(PopupPage::show("SummonTestRandomSetPopup",
                                    Page::Params(gameAPI::resource::Type::RareRandomEquipmentSet), nullptr));
        run(3);
        return topPopup<TestRandomSetPopup>();
    }
    static UIElement* paperChild(TestRandomSetPopup* popup, const char* name) {
        return popup->getRoot()->getChildByPath((std::string("Skin.Paper.") + name).c_str());
    }
};

TEST_F(RandomSetPopup, AtMostTenOfWhatIsOwned) {
    TestRandomSetPopup* popup = showPopup(25);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getAvailable(), 10);
    EXPECT_EQ(popup->getAmount(), 1);
    std::vector<UIElement*> buttons;
    for (UIElement* child = popup->getRoot()->getChildByPath("Skin.Paper")->getFirstChild(); child;
         child = child->getNext())
        if (std::string(child->getName().data()) == "Button")
            buttons.push_back(child);
    ASSERT_EQ(buttons.size(), 3u); // minus, plus, maximum
    for (int i = 0; i < 12; ++i)
        tap(buttons[1]);
    run(1);
    EXPECT_EQ(popup->getAmount(), 10);
    tap(buttons[0]);
    run(1);
    EXPECT_EQ(popup->getAmount(), 9);
    tap(buttons[2]);
    run(1);
    EXPECT_EQ(popup->getAmount(), 10);
    tap(paperChild(popup, "ButtonOn"));
    run(1);
    EXPECT_EQ(TestRandomSetPopup::opened(), std::vector<int>{10});
}

TEST_F(RandomSetPopup, NothingOwnedShowsARedZeroAndOnlyTheToast) {
    TestRandomSetPopup* popup = showPopup(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getAmount(), 0);
    EXPECT_EQ(paperChild(popup, "Count")->findProp<UIPText>()->getRenderedColor(), 0xFFD02020u);
    UIElement* off = paperChild(popup, "ButtonOff");
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(paperChild(popup, "ButtonOn"), nullptr);
    tap(off);
    run(1);
    // The toast is queued or already on screen.
    const InGameNotification* toasts = InGameNotification::get();
    ASSERT_NE(toasts, nullptr);
    std::vector<std::string> texts;
    if (toasts->getToast())
        texts.push_back(toasts->getCurrentItem().text.data());
    for (const InGameNotification::Item& item : toasts->getQueue())
        texts.push_back(item.text.data());
    EXPECT_EQ(texts, std::vector<std::string>{"IDS_NOT_ENOUGHT_RESOURCE_TEXT_RARE_RANDOM_EQUIPMENT_SET"});
    EXPECT_TRUE(TestRandomSetPopup::opened().empty());
}

TEST_F(RandomSetPopup, TheStartingAmountFollowsTheMode) {
    struct Case {
        int mode;
        uint64_t owned;
        int amount;
    };
    for (const Case& c : {Case{0, 3, 1}, Case{1, 3, 3}, Case{1, 40, 10}, Case{2, 3, 0}, Case{0, 0, 0}}) {
        TestRandomSetPopup::mode() = c.mode;
        TestRandomSetPopup* popup = showPopup(c.owned);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getAmount(), c.amount) << c.mode << " " << c.owned;
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(RandomSetPopup, AParameterOfAnotherTypeIsRefused) {
    TestRandomSetPopup::owned() = 5;
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Popup creating failed");
    test_support::logs().expectLog("SummonTestRandomSetPopup");
    PopupPage::show("SummonTestRandomSetPopup", Page::Params(7), nullptr);
    run(3);
    EXPECT_EQ(topPopup<TestRandomSetPopup>(), nullptr);
}

} // namespace summon_popups_test
