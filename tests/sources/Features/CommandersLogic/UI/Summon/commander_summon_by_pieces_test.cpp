// The commander summon by dog tags and its result popup over the entered
// commanders owner and the in-process transport: the count the tags pay for,
// its texts and the summon button, the slot offer, a result that opens after
// its popup closed, the cards turned in a chain, the tap anywhere, and the
// card queue and listener handed back to a summon page below.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/CommandersLogic/UI/Summon/CommanderSummonByPiecesPopup.h"
#include "sources/Features/CommandersLogic/UI/Summon/CommanderSummonByPiecesResultPopup.h"
#include "sources/Features/CommandersLogic/UI/Summon/SummonUIHelper_Commanders.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CommandersLogic/Api/commanders_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/summon_page_double.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace by_pieces_test {
namespace {

using commanders_logic::ui::CommanderSummonByPiecesPopup;
using commanders_logic::ui::CommanderSummonByPiecesResultPopup;
using commanders_logic::ui::SummonUIHelper_Commanders;
using commanders_test::Commander;
using commanders_test::Resource;
using test_support::tap;

constexpr const char* kDogTagsPath = "/proto_gs_api/summon/summon_commanders_by_dog_tags";
constexpr int kCardQueue = SummonUIHelperBase::kCardEffectQueue;
constexpr unsigned kCommandersSummonConfig = 17;

std::map<std::string, std::string> paramsOf(UIElement* text) {
    std::map<std::string, std::string> out;
    for (const UIPLocalizable::FormatParam& param : text->getProp<UIPLocalizable>()->getParams())
        out[param.tag.data()] = param.value.data();
    return out;
}

std::string textOf(UIElement* text) {
    return text->getProp<UIPText>()->getText().data();
}

class CommanderSummonByPiecesTest : public game_test::PopupStageTest<commanders_test::CommandersTest> {
protected:
    void SetUp() override {
        CommandersTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            startStage({"commanders", "summon", "units_ui", "economy", "collections_summon"}, true));
        resource_tool::testing::reset();
        SummonUIHelper_Commanders::install();
    }
    void TearDown() override {
        SummonUIHelperBase::resetListener();
        InGameNotification::setPausedAll(false);
        stopStage();
        SummonUIHelper_Commanders::install(false);
        resource_tool::testing::reset();
        CommandersTest::TearDown();
    }

    template <class T> static T* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<T*>(page_manager::getPopup(0, true)) : nullptr;
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup ? popup->getRoot()->getChildByPath(path) : nullptr;
    }
    CommanderSummonByPiecesPopup* openDogTags(Resource tags, uint64_t owned) {
        setOwned(tags, owned);
        EXPECT_TRUE(
            PopupPage::show(CommanderSummonByPiecesPopup::getPageName(), UniParam<1024u>(tags), nullptr));
        run(60);
        return top<CommanderSummonByPiecesPopup>();
    }
    CommanderSummonByPiecesResultPopup* openResult(size_t count) {
        std::vector<Commander> commanders(count);
        for (size_t i = 0; i < count; ++i)
            EXPECT_TRUE(commanders[i].init(i % 2 ? Commander::Name::GZhukov : Commander::Name::ERommel,
                                           Commander::Tier(1), 1, true));
        EXPECT_TRUE(PopupPage::show(CommanderSummonByPiecesResultPopup::getPageName(),
                                    UniParam<1024u>(commanders), nullptr));
        run(60);
        return top<CommanderSummonByPiecesResultPopup>();
    }
    // Answers the dog-tags request with rare commanders of uids from 900.
    void answerDogTags(size_t count) {
        const GSProtocol::RequestHandle request = started(kDogTagsPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        proto_vantor::summon::SummonCommandersResponse response;
        for (size_t i = 0; i < count; ++i) {
            proto_vantor::Commander* commander = response.add_commanders();
            commander->set_commander_id(mNextUid++);
            commander->mutable_info()->set_type(proto_vantor::G_ZHUKOV);
            commander->mutable_info()->set_tier(proto_vantor::CommanderTier(2));
            commander->mutable_info()->set_level(1);
        }
        answer(request, response);
        run(60);
    }
    // The text of the dialog on top, "" without one; the dialog closes.
    std::string takeDialogText() {
        run(3);
        auto* shown = top<YesNoDialog>();
        if (!shown)
            return "";
        const UIElement* text = shown->getParam()->content->getChild("Text");
        std::string read = text ? text->findProp<UIPText>()->getText().data() : "?";
        shown->closeImmediately();
        run(2);
        return read;
    }
    uint32_t mNextUid = 900;

    static glm::vec4 buttonColor(UIElement* button) {
        return button->getProp<UIPButton>()->getSprite()->getColor();
    }
    static glm::vec4 argb(uint32_t color) {
        const auto channel = [color](int shift) {
            return static_cast<float>((color >> shift) & 0xFFu) / 255.0f;
        };
        return glm::vec4(channel(16), channel(8), channel(0), channel(24));
    }
    static uint32_t freeSlotsAfter(uint32_t wanted) {
        return static_cast<uint32_t>(inventory()->getCommanders().size()) + wanted;
    }
};

TEST_F(CommanderSummonByPiecesTest, TheCountIsWhatTheTagsPayForAtMostTenWithItsTexts) {
    struct Case {
        Resource tags;
        uint64_t owned;
        int tier;
        int max;
    } cases[] = {{Resource::CommanderRareDogTags, 59, 1, 0},
                 {Resource::CommanderRareDogTags, 1000, 1, 10},
                 {Resource::CommanderEpicDogTags, 250, 3, 4},
                 // Read saturating, not cut to its low 32 bits (59 tags).
                 {Resource::CommanderEpicDogTags, (1ull << 32) + 59, 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        CommanderSummonByPiecesPopup* popup = openDogTags(c.tags, c.owned);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(static_cast<int>(popup->getTier()), c.tier);
        EXPECT_EQ(popup->getMaxCount(), c.max);
        EXPECT_EQ(popup->getCount(), c.max);
        const std::string all = std::to_string(60 * c.max);
        EXPECT_EQ(paramsOf(at(popup, "Skin.Paper.UsingAmount")),
                  (std::map<std::string, std::string>{{"&cur", all}, {"&overall", all}}));
        EXPECT_EQ(at(popup, "Skin.Paper.Count")->getProp<UIPText>()->getColor(),
                  c.max == 0 ? 0xFFFF0000u : 0xFF282014u);
        EXPECT_EQ(buttonColor(at(popup, "Skin.Button")), argb(c.max == 0 ? 0xFFA2A2A2u : 0xFF18FF00u));
        for (int i = 0; i < 12; ++i)
            popup->_changeCount(-1);
        EXPECT_EQ(popup->getCount(), c.max == 0 ? 0 : 1) << "never below one while one is paid for";
        EXPECT_EQ(textOf(at(popup, "Skin.Paper.Count")), std::to_string(popup->getCount()));
        EXPECT_EQ(paramsOf(at(popup, "Skin.Paper.UsingAmount"))["&cur"],
                  std::to_string(60 * popup->getCount()));
        EXPECT_EQ(textOf(at(popup, "Skin.Paper.UsingAmount")),
                  ui_tools::localizeWithParams(
                      "IDS_UNITS_SUMMON_BY_PIECES_AMOUNT",
                      at(popup, "Skin.Paper.UsingAmount")->getProp<UIPLocalizable>()->getParams()));
        popup->_changeCount(1);
        EXPECT_EQ(popup->getCount(), c.max == 0 ? 0 : std::min(2, c.max));
        popup->_changeCount(999);
        EXPECT_EQ(popup->getCount(), c.max);
        if (c.max == 0) {
            popup->_onSummon();
            EXPECT_EQ(resource_tool::testing::warnings(),
                      (std::vector<gameAPI::Resources>{{{Resource::CommanderRareDogTags, 60}}}));
            EXPECT_EQ(started(kDogTagsPath), GS_HANDLE_INVALID);
        }
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(CommanderSummonByPiecesTest, APriceBelowOneTagPaysForNothing) {
    for (const int price : {0, -5}) {
        SCOPED_TRACE(price);
        plist::Elem root(config::get(kCommandersSummonConfig));
        root.removeElem("dog_tags_count_for_summon");
        root.addInt("dog_tags_count_for_summon", price);
        CommanderSummonByPiecesPopup* popup = openDogTags(Resource::CommanderRareDogTags, 1000);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMaxCount(), 0);
        EXPECT_EQ(popup->getCount(), 0);
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(CommanderSummonByPiecesTest, SlotsDecideTheButtonsGreyAndAFullInventoryOffersOneSlot) {
    // Free slots above the count: coloured; equal: grey, yet the summon goes.
    for (const auto& [freeSlots, grey] : {std::pair{5u, false}, std::pair{4u, true}}) {
        SCOPED_TRACE(freeSlots);
        setCapacity(freeSlotsAfter(freeSlots));
        CommanderSummonByPiecesPopup* popup = openDogTags(Resource::CommanderEpicDogTags, 250);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getCount(), 4);
        EXPECT_EQ(at(popup, "Skin.Button")->getSaturation(), grey ? 0.0f : 1.0f);
        popup->_onSummon();
        const GSProtocol::RequestHandle request = started(kDogTagsPath);
        EXPECT_NE(request, GS_HANDLE_INVALID);
        answer(request, proto_vantor::summon::SummonCommandersResponse());
        run(5);
        InGameNotification::setPausedAll(false);
        popup->closeImmediately();
        run(5);
    }

    setCapacity(freeSlotsAfter(3));
    CommanderSummonByPiecesPopup* popup = openDogTags(Resource::CommanderEpicDogTags, 250);
    ASSERT_NE(popup, nullptr);
    popup->_onSummon();
    run(10);
    EXPECT_EQ(started(kDogTagsPath), GS_HANDLE_INVALID);
    const std::string offered = takeDialogText();
    ASSERT_FALSE(offered.empty()) << "the offer of commander slots";
    commanders_logic::ui::lib::showBuyCommanderSlotsPopup(true, 1);
    EXPECT_EQ(offered, takeDialogText()) << "for one slot";
    EXPECT_EQ(top<CommanderSummonByPiecesPopup>(), popup) << "the popup stays";
    EXPECT_FALSE(InGameNotification::isPaused(InGameNotification::Quest));
}

TEST_F(CommanderSummonByPiecesTest, TheResultOpensWithTheCommandersEvenAfterThePopupClosed) {
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        CommanderSummonByPiecesPopup* popup = openDogTags(Resource::CommanderRareDogTags, 180);
        ASSERT_NE(popup, nullptr);
        popup->_onSummon();
        EXPECT_TRUE(InGameNotification::isPaused(InGameNotification::Quest));
        if (closeFirst) {
            popup->closeImmediately();
            run(5);
        }
        answerDogTags(3);
        auto* result = top<CommanderSummonByPiecesResultPopup>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getCommanders().size(), 3u);
        EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the dog-tags popup has closed";
        result->closeImmediately();
        run(5);
        InGameNotification::setPausedAll(false);
    }
}

TEST_F(CommanderSummonByPiecesTest, TenCardsTurnEveryFifthOfASecondThenATapAnywhereCloses) {
    InGameNotification::setPaused(InGameNotification::Quest, true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CommanderSummonByPiecesResultPopup* popup = openResult(10);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(vary::hasQueue(kCardQueue));
        EXPECT_EQ(vary::getCapacity(kCardQueue), 64);
        EXPECT_EQ(SummonUIHelperBase::getListener(), popup);
        UIElement* closeTap = at(popup, "Content.CloseBtn");
        UIElement* bottom = at(popup, "Content.BottomText");
        EXPECT_FALSE(closeTap->isVisible());
        EXPECT_EQ(bottom->getAlpha(), 0.0f);
        EXPECT_EQ(textOf(bottom), ui_tools::localize("IDS_COMMON_TAP_ANYWHERE"));

        SummonUIHelper_Commanders* helper = SummonUIHelper_Commanders::getInstance();
        tap(at(popup, "Content.OpenAllBtn"));
        std::vector<int> openedAt;
        for (int frame = 1; frame < 600 && !closeTap->isVisible(); ++frame) {
            run(1);
            if (helper->getOpenedCards().size() > openedAt.size())
                openedAt.push_back(frame);
            if (openedAt.size() < 10) {
                EXPECT_FALSE(closeTap->isVisible());
            }
        }
        ASSERT_EQ(openedAt.size(), 10u);
        for (size_t i = 1; i < openedAt.size(); ++i)
            EXPECT_NEAR(openedAt[i] - openedAt[i - 1], 12, 1) << "0.2 s apart at 60 frames a second";
        ASSERT_TRUE(closeTap->isVisible());
        EXPECT_EQ(bottom->getAlpha(), 1.0f);
        EXPECT_TRUE(popup->_isInputEnabled());
        tap(closeTap);
        run(60);
        EXPECT_EQ(top<CommanderSummonByPiecesResultPopup>(), nullptr);
        EXPECT_FALSE(InGameNotification::isPaused(InGameNotification::Quest));
        EXPECT_FALSE(vary::hasQueue(kCardQueue));
        EXPECT_EQ(SummonUIHelperBase::getListener(), nullptr);
        InGameNotification::setPaused(InGameNotification::Quest, true);
    }
}

TEST_F(CommanderSummonByPiecesTest, ATapDuringTheResultsOwnEffectIsIgnored) {
    CommanderSummonByPiecesResultPopup* popup = openResult(1);
    ASSERT_NE(popup, nullptr);
    UIElement* closeTap = at(popup, "Content.CloseBtn");
    UIElement* bottom = at(popup, "Content.BottomText");
    tap(at(popup, "Content.OpenAllBtn"));
    // The tap-anywhere text starts to fade in 0.2 s into the effect.
    for (int i = 0; i < 600 && bottom->getAlpha() == 0.0f; ++i)
        run(1);
    ASSERT_GT(bottom->getAlpha(), 0.0f);
    EXPECT_FALSE(popup->_isInputEnabled());
    closeTap->setVisible(true);
    tap(closeTap);
    run(1);
    EXPECT_EQ(top<CommanderSummonByPiecesResultPopup>(), popup);
    for (int i = 0; i < 600 && !popup->_isInputEnabled(); ++i)
        run(1);
    EXPECT_TRUE(closeTap->isVisible());
    tap(closeTap);
    run(60);
    EXPECT_EQ(top<CommanderSummonByPiecesResultPopup>(), nullptr);
}

TEST_F(CommanderSummonByPiecesTest, ClosingDuringTheChainLeavesThePageBelowItsQueueAndListener) {
    game_test::RecordingSummonPage page;
    SummonUIHelperBase::setListener(&page);
    SummonUIHelperBase::acquireCardEffectQueue();
    CommanderSummonByPiecesResultPopup* popup = openResult(10);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(vary::getCapacity(kCardQueue), 512) << "the page made the queue";
    EXPECT_EQ(SummonUIHelperBase::getCardEffectQueueUsers(), 2);
    tap(at(popup, "Content.OpenAllBtn"));
    const auto& opened = SummonUIHelper_Commanders::getInstance()->getOpenedCards();
    for (int i = 0; i < 600 && opened.size() < 3; ++i)
        run(1);
    ASSERT_LT(opened.size(), 10u);
    // As the back button closes it, with its hide effect.
    popup->close();
    run(120);
    EXPECT_EQ(top<CommanderSummonByPiecesResultPopup>(), nullptr);
    EXPECT_LT(opened.size(), 10u) << "the chain ends with its popup";
    EXPECT_EQ(SummonUIHelperBase::getListener(), &page);
    EXPECT_TRUE(vary::hasQueue(kCardQueue));
    EXPECT_EQ(SummonUIHelperBase::getCardEffectQueueUsers(), 1);
    EXPECT_EQ(page.calls, std::vector<std::string>{}) << "the turns of the closed result stay its own";
    EXPECT_EQ(page.locks, 0);
    SummonUIHelperBase::releaseCardEffectQueue();
    EXPECT_FALSE(vary::hasQueue(kCardQueue));
}

TEST_F(CommanderSummonByPiecesTest, OtherParametersRefuseBothPopups) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(CommanderSummonByPiecesPopup::getPageName(), UniParam<1024u>(151), nullptr));
    EXPECT_FALSE(PopupPage::show(CommanderSummonByPiecesResultPopup::getPageName(),
                                 UniParam<1024u>(Resource::CommanderRareDogTags), nullptr));
    run(5);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace by_pieces_test
