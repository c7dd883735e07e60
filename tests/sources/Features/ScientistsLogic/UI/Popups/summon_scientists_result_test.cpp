// The scientists' summon helper and result popup on the popup stage: the
// inert summon kind, every turned card announced (twins too) without glow or
// reveal sound, the popup's sound, back picture and creation kinds, the tap
// anywhere once every card is up, and the card queue made again on reopening.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/ScientistsLogic/UI/Popups/NewScientistPopup.h"
#include "sources/Features/ScientistsLogic/UI/Popups/SummonScientistsResultPopup.h"
#include "sources/Features/ScientistsLogic/UI/Popups/SummonUIHelper_Scientists.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/summon_page_double.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace summon_scientists_result_test {
namespace {

using gameAPI::Scientist;
using scientists_logic::ui::NewScientistPopup;
using scientists_logic::ui::SummonScientistsResultPopup;
using scientists_logic::ui::SummonUIHelper_Scientists;
using test_support::tap;
using SummonType = SummonUIHelperBase::SummonType;
using PackSize = SummonUIHelperBase::PackSize;

constexpr int kCardQueue = SummonUIHelperBase::kCardEffectQueue;

class SummonScientistsResultTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStage({"commanders", "summon", "collections_summon"}, true));
        scientists_logic::ui::registerPopups();
        SummonUIHelper_Scientists::install();
    }
    void TearDown() override {
        SummonUIHelperBase::resetListener();
        stopStage();
        SummonUIHelper_Scientists::install(false);
        ContextTest::TearDown();
    }

    template <class T> static T* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<T*>(page_manager::getPopup(0, true)) : nullptr;
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup ? popup->getRoot()->getChildByPath(path) : nullptr;
    }
    SummonScientistsResultPopup* open(std::vector<Scientist::Name> names) {
        EXPECT_TRUE(
            PopupPage::show(SummonScientistsResultPopup::getPageName(), UniParam<1024u>(names), nullptr));
        run(60);
        return top<SummonScientistsResultPopup>();
    }
    // Runs frames until `done`, within ten seconds of the virtual clock.
    template <class Done> void runUntil(Done done) {
        for (int i = 0; i < 600 && !done(); ++i)
            run(1);
    }
    static std::vector<std::string> playedEvents() {
        std::vector<std::string> out;
        for (const auto& instance : audio::testing::instances())
            out.push_back(instance.path);
        return out;
    }
};

TEST_F(SummonScientistsResultTest, EverySummonOfTheKindIsRefusedWithItsCodeAndShowsNothing) {
    SummonUIHelper_Scientists* helper = SummonUIHelper_Scientists::getInstance();
    EXPECT_EQ(SummonUIHelperBase::getHelper(SummonUIHelperBase::FeatureType::Scientists), helper);
    EXPECT_EQ(static_cast<int>(helper->getFeatureType()), 5);
    EXPECT_EQ(static_cast<int>(helper->_getPriceResource(SummonType::Common)), 227);
    EXPECT_EQ(helper->_getFreeSummonPossibility(), 154u);
    EXPECT_EQ(helper->_getPackPossibility(SummonType::Faction, PackSize::Ten), 154u);
    EXPECT_EQ(helper->_getCardSize(), glm::vec2(136.0f, 179.0f));
    // The codes the dispatcher hands to the error step.
    EXPECT_EQ(helper->_checkFreeSummon(), 5u);
    EXPECT_EQ(helper->_checkSummon(SummonType::Common, PackSize::One, true), 5u);
    EXPECT_EQ(helper->_checkSummon(SummonType::Faction, PackSize::Ten, false), 5u);
    EXPECT_EQ(helper->_checkSpecialOfferSummon(), 4u);
    EXPECT_EQ(helper->_checkSummonByPoints(), 4u);
    for (const SummonType type :
         {SummonType::Common, SummonType::Faction, SummonType::SpecialOffer, SummonType::Points})
        for (const PackSize pack : {PackSize::One, PackSize::Ten}) {
            SCOPED_TRACE(static_cast<int>(type));
            helper->_onSummonButton(type, pack);
            run(3);
            EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        }
}

TEST_F(SummonScientistsResultTest, EachTurnedCardAnnouncesItsScientistWithoutGlowOrSound) {
    const size_t soundsBefore = playedEvents().size();
    SummonScientistsResultPopup* popup = open({Scientist::Name::Turing, Scientist::Name::Turing});
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->_getOpenSound().data(), "Open_Recruitment");
    EXPECT_STREQ(popup->_getBlurElementName().data(), "journal_bkg");
    EXPECT_EQ(popup->getCreationKinds().showKind, 2u);
    EXPECT_EQ(popup->getCreationKinds().hideKind, 2u);
    EXPECT_EQ(vary::getCapacity(kCardQueue), 512);
    SummonUIHelper_Scientists* helper = SummonUIHelper_Scientists::getInstance();
    ASSERT_EQ(helper->getCardCount(), 2u);
    const std::vector<std::string> openSounds = playedEvents();

    tap(at(popup, "Content.OpenAllBtn"));
    for (int card = 0; card < 2; ++card) {
        SCOPED_TRACE(card);
        runUntil([] { return top<NewScientistPopup>() != nullptr; });
        auto* announced = top<NewScientistPopup>();
        ASSERT_NE(announced, nullptr) << "a twin is announced too";
        EXPECT_STREQ(announced->_getName().data(), "Turing");
        announced->closeImmediately();
        run(2);
    }
    runUntil([popup] { return at(popup, "Content.CloseBtn")->isVisible(); });
    EXPECT_TRUE(at(popup, "Content.CloseBtn")->isVisible());
    const UIElement* cards = at(popup, "Content.Result.Cards");
    ASSERT_NE(cards, nullptr);
    for (const UIElement* card = cards->getFirstChild(); card; card = card->getNext())
        EXPECT_EQ(card->getChild("Glow"), nullptr) << card->getName().data();
    for (const std::string& played : playedEvents())
        EXPECT_EQ(played.find("Recruit_Card_Reveal"), std::string::npos) << played;
    bool opened = false;
    for (size_t i = soundsBefore; i < openSounds.size(); ++i)
        opened = opened || openSounds[i].find("Open_Recruitment") != std::string::npos;
    EXPECT_TRUE(opened) << "the popup's open sound";
}

TEST_F(SummonScientistsResultTest, ATapAnywhereClosesOnlyOnceEveryCardIsUpAndReopeningWorks) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SummonScientistsResultPopup* popup = open({Scientist::Name::Turing});
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(vary::hasQueue(kCardQueue));
        EXPECT_EQ(SummonUIHelperBase::getListener(), popup);
        UIElement* bottom = at(popup, "Content.BottomText");
        EXPECT_EQ(bottom->getAlpha(), 0.0f);
        // A close tap with a card still down turns it.
        popup->_onCloseClicked();
        runUntil([] { return top<NewScientistPopup>() != nullptr; });
        ASSERT_NE(top<NewScientistPopup>(), nullptr);
        top<NewScientistPopup>()->closeImmediately();
        runUntil([popup] { return popup->_isInputEnabled() && at(popup, "Content.CloseBtn")->isVisible(); });
        EXPECT_EQ(top<SummonScientistsResultPopup>(), popup);
        EXPECT_EQ(bottom->getAlpha(), 1.0f);
        tap(at(popup, "Content.CloseBtn"));
        run(60);
        EXPECT_EQ(top<SummonScientistsResultPopup>(), nullptr);
        EXPECT_FALSE(vary::hasQueue(kCardQueue));
        EXPECT_EQ(SummonUIHelperBase::getListener(), nullptr);
    }
}

TEST_F(SummonScientistsResultTest, AnAnnouncementOutlivingItsResultLeavesThePageBelowAlone) {
    game_test::RecordingSummonPage page;
    SummonUIHelperBase::setListener(&page);
    SummonScientistsResultPopup* popup = open({Scientist::Name::Turing});
    ASSERT_NE(popup, nullptr);
    tap(at(popup, "Content.OpenAllBtn"));
    runUntil([] { return top<NewScientistPopup>() != nullptr; });
    auto* announced = top<NewScientistPopup>();
    ASSERT_NE(announced, nullptr);
    popup->closeImmediately();
    run(5);
    EXPECT_EQ(SummonUIHelperBase::getListener(), &page);
    announced->closeImmediately();
    run(30);
    EXPECT_EQ(page.calls, std::vector<std::string>{});
    EXPECT_EQ(page.locks, 0);
}

TEST_F(SummonScientistsResultTest, AnIndexPastTheListHasNoFaceAndNoAnnouncement) {
    SummonUIHelper_Scientists* helper = SummonUIHelper_Scientists::getInstance();
    helper->setSummonedScientists({Scientist::Name::Turing});
    test_support::logs().expectLog(test_support::checkReport(
        "!\"(int)index\" \" greater than \" \"(int)mSummonedScientists.size()-1\""));
    EXPECT_EQ(helper->_createCardFace(1), nullptr);
    EXPECT_FALSE(helper->_showNewItem(1, nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace summon_scientists_result_test
