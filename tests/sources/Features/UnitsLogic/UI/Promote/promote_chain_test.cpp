// The promotion chain over the promote owner: the confirm popup's donors
// warning and its rise, the result popup's timeline, sound and early closes,
// the automatic list's rows, ticks and batch, and the automatic result rows.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteAutoListPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteAutoResultPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteConfirmPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteResultPopup.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"
#include "tests/sources/Features/UnitsLogic/UI/Promote/promote_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/popup_stage.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace promote_test {
namespace {

using gameAPI::Unit;
using units_logic::ui::PromoteAutoListPopup;
using units_logic::ui::PromoteAutoResultPopup;
using units_logic::ui::PromoteConfirmPopup;
using units_logic::ui::PromotePopup;
using units_logic::ui::PromoteResultPopup;
using units_logic::ui::lib::UCTabTypes;

// Rare Soviet units added to the owner: two more T-34s and two more KV-1s.
// The T-34's kind stops at heroic, the KV-1's and SU-76's reach beyond.
constexpr uint32_t kT34 = 9, kT34Too = 10, kKv1More = 11, kKv1Last = 12;

PopupCreator<unit_info_test::OpenedRecorder> gFiller{"PromoteChainFiller"};

// The names of the popups its listener was told of.
struct ClosedRecorder : PopupListener {
    void onPopupClosed(const std::string& name, const Page::Params&) override { closed.push_back(name); }
    std::vector<std::string> closed;
};

class PromoteChainTest : public PromoteTest {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse response = PromoteTest::ownerState();
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "profile { units {"
            "  units { unit_id: 9 unit_info { unit_type: T_34 unit_tier: RARE_UNIT level: 2 } }"
            "  units { unit_id: 10 unit_info { unit_type: T_34 unit_tier: RARE_UNIT level: 3 } }"
            "  units { unit_id: 11 unit_info { unit_type: KV_1 unit_tier: RARE_UNIT level: 1 } }"
            "  units { unit_id: 12 unit_info { unit_type: KV_1 unit_tier: RARE_UNIT level: 1 } } } }",
            &response));
        return response;
    }
    void SetUp() override {
        PromoteTest::SetUp();
        units_logic::ui::registerPromotePopup();
        // The stats configs miss the values of some tiers the items show.
        test_support::logs().expectLog("rootElem.isValid()");
    }
    void TearDown() override {
        PromoteTest::TearDown();
        audio::testing::reset();
    }

    static units_logic::api::UnitRisingLogic& rising() { return *units_logic::api::getUnitRisingLogic(); }
    static int tierOf(uint32_t uid) { return static_cast<int>(unit(uid)->getTier()); }
    static UIElement* find(const BasePage* page, const char* path) {
        UIElement* elem = page->getRoot()->getChildByPath(path);
        EXPECT_NE(elem, nullptr) << path;
        return elem;
    }
    static bool isOpen(const char* name) {
        for (size_t i = 0; i < page_manager::getPopupsCount(); ++i)
            if (page_manager::getPopup(static_cast<int>(i), true)->getName() == name)
                return true;
        return false;
    }
    // The card's tier as its background image shows it.
    static std::string background(const UIElement* card) {
        return game_test::material(card->findChild("Bkg"));
    }
    static std::string backgroundOf(int tier) {
        return units_logic::ui::lib::getCardBkgImage(static_cast<unsigned>(tier));
    }
    // The direct children of `row` named `name`, by x.
    static std::vector<const UIElement*> childrenNamed(const UIElement* row, const char* name) {
        std::vector<const UIElement*> found;
        for (const UIElement* child = row->getFirstChild(); child; child = child->getNext())
            if (child->getName() == name)
                found.push_back(child);
        std::sort(found.begin(), found.end(),
                  [](const UIElement* a, const UIElement* b) { return a->getPos().x < b->getPos().x; });
        return found;
    }
    void tap(const BasePage* page, const char* path) {
        test_support::tapOnScreen(find(page, path));
        frames(2);
    }

    // Taps the confirmation dialog's only button.
    void confirmDialog() {
        const auto* dialog = dynamic_cast<const YesNoDialog*>(topPopup());
        ASSERT_NE(dialog, nullptr);
        UIElement* button = dialog->getRoot()->getChildByPath("Skin.Empty.Button");
        ASSERT_NE(button, nullptr);
        test_support::tapOnScreen(button);
        frames(2);
    }
    PromoteConfirmPopup* showConfirm(uint32_t uid, const std::vector<uint32_t>& donors, int type,
                                     PopupListener* listener) {
        const PromoteConfirmPopup::PopupParam param{uid, &donors, type};
        if (!PopupPage::show(PromoteConfirmPopup::getPageName(), Page::Params(param), listener))
            return nullptr;
        frames(40);
        return dynamic_cast<PromoteConfirmPopup*>(topPopup());
    }
    // The popup of that type on top, within a few seconds; null when none came.
    template <class T> T* waitForTop() {
        T* found = nullptr;
        pumpUntil([&found] { return (found = dynamic_cast<T*>(topPopup())) != nullptr; }, 600);
        return found;
    }
    // The result popup, from the frame it went on the stack.
    PromoteResultPopup* showResult(uint32_t uid, PopupListener* listener) {
        const PromoteResultPopup::PopupParam param{uid, 0};
        if (!PopupPage::show(PromoteResultPopup::getPageName(), Page::Params(param), listener))
            return nullptr;
        return waitForTop<PromoteResultPopup>();
    }
    // Frames up to `seconds` after the time `now` already run.
    void runTo(float& now, float seconds) {
        for (; now < seconds; now += 1.0f / 60.0f)
            frame();
    }
};

// ---- The confirm popup

TEST_F(PromoteChainTest, TheWarningListsOnlyDonorsOfKindsThatRiseHigh) {
    struct Case {
        const char* what;
        int fuse;
        std::vector<uint32_t> donors;
        std::vector<float> listedX;
        float width;
    };
    const Case cases[] = {
        {"the own low kind and a high one", 2, {kT34, kKv1}, {0.0f}, 600.0f},
        {"five high kinds",
         5,
         {kKv1, kKv1Low, kSu76, kKv1More, kKv1Last},
         {-394.0f, -197.0f, 0.0f, 197.0f, 394.0f},
         985.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRareFuse(c.fuse);
        PromoteConfirmPopup* confirm = showConfirm(kMaster, c.donors, 0, nullptr);
        ASSERT_NE(confirm, nullptr);
        tap(confirm, "Skin.Skin.PromoteButton");
        const auto* dialog = dynamic_cast<const YesNoDialog*>(topPopup());
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->getParam()->title.data(), "IDS_UNITS_PROMOTE_ALERT_TITLE");
        const UIElement* content = dialog->getParam()->content;
        ASSERT_NE(content, nullptr);
        std::vector<float> xs;
        for (const UIElement* card : childrenNamed(content, "UnitCard")) {
            xs.push_back(card->getPos().x);
            EXPECT_FLOAT_EQ(card->getPos().y, 17.0f);
        }
        EXPECT_EQ(xs, c.listedX);
        EXPECT_EQ(content->getSize(), glm::vec2(c.width, 334.0f));
        EXPECT_TRUE(unit_info_test::hasKey(content, "IDS_UNITS_PROMOTE_ALERT_DESC"));
        EXPECT_EQ(tierOf(kMaster), 1) << "nothing rose before the warning's confirm";
        PopupPage::closeAllPopups();
        frames(30);
    }
}

TEST_F(PromoteChainTest, TheWarningRuleLooksAtOtherKindsBelowAscendedPlus) {
    const std::vector<uint32_t> ownKind = {kT34, kT34Too}, mixed = {kT34, kKv1};
    PromoteConfirmPopup* own = showConfirm(kMaster, ownKind, 0, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->_needDonorsWarning());
    own->closeImmediately();
    PromoteConfirmPopup* confirm = showConfirm(kMaster, mixed, 0, nullptr);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->_needDonorsWarning());
    ASSERT_TRUE(unit(kMaster)->setTier(static_cast<Unit::Tier>(15)));
    EXPECT_FALSE(confirm->_needDonorsWarning());
    ASSERT_TRUE(unit(kMaster)->setTier(static_cast<Unit::Tier>(14)));
    EXPECT_TRUE(confirm->_needDonorsWarning());
}

TEST_F(PromoteChainTest, NeitherKindShowsTheFrameAndPromotesNothing) {
    const std::vector<uint32_t> donors = {kT34, kT34Too};
    PromoteConfirmPopup* confirm = showConfirm(kMaster, donors, 2, nullptr);
    ASSERT_NE(confirm, nullptr);
    const UIElement* window = find(confirm, "Skin.Skin");
    EXPECT_NE(window->getChild("Button"), nullptr);
    EXPECT_EQ(window->findChild("Wreath"), nullptr);
    EXPECT_EQ(window->findChild("UnitCard"), nullptr);
    tap(confirm, "Skin.Skin.PromoteButton");
    frames(30);
    EXPECT_EQ(topPopup(), confirm);
    EXPECT_EQ(tierOf(kMaster), 1);
    tap(confirm, "Skin.Skin.Button");
    EXPECT_GE(pumpUntil([] { return !isOpen(PromoteConfirmPopup::getPageName()); }, 600), 0) << "Cancel";
}

TEST_F(PromoteChainTest, ARiseOfTheOwnKindClosesAndOpensTheResultWithTheSameListener) {
    ClosedRecorder listener;
    const std::vector<uint32_t> donors = {kT34, kT34Too};
    PromoteConfirmPopup* confirm = showConfirm(kMaster, donors, 0, &listener);
    ASSERT_NE(confirm, nullptr);
    tap(confirm, "Skin.Skin.PromoteButton");
    EXPECT_EQ(tierOf(kMaster), 2) << "no warning: the rise ran at once";
    EXPECT_EQ(unit(kT34), nullptr);
    EXPECT_FALSE(isOpen(PromoteConfirmPopup::getPageName()));
    PromoteResultPopup* result = waitForTop<PromoteResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(page_manager::getPopupListener(result), &listener);
    EXPECT_EQ(listener.closed, (std::vector<std::string>{PromoteConfirmPopup::getPageName()}));
}

TEST_F(PromoteChainTest, TheWarningsConfirmRisesOnlyWhileTheCopiedDonorsStillFit) {
    PromotePopup* promote = open<PromotePopup>(PromotePopup::getPageName(), Page::Params());
    ASSERT_NE(promote, nullptr);
    const auto choose = [&](std::vector<uint32_t> donors) {
        promote->_onSelectItem(kMaster);
        for (const uint32_t donor : donors)
            promote->_onSelectItem(donor);
        ASSERT_EQ(promote->getDonorUIDs(), donors);
        ASSERT_TRUE(promote->_onPromote());
        frames(40);
        auto* confirm = dynamic_cast<PromoteConfirmPopup*>(topPopup());
        ASSERT_NE(confirm, nullptr);
        tap(confirm, "Skin.Skin.PromoteButton");
        ASSERT_NE(dynamic_cast<YesNoDialog*>(topPopup()), nullptr);
        // The dialog takes touches once it has opened.
        frames(40);
    };

    // A rise elsewhere takes the KV-1, and event 179 empties the opener's list.
    ASSERT_NO_FATAL_FAILURE(choose({kT34, kKv1}));
    ASSERT_TRUE(rising().rise(kKv1More, {kKv1, kKv1Last}));
    frames(2);
    EXPECT_TRUE(promote->getDonorUIDs().empty());
    ASSERT_NO_FATAL_FAILURE(confirmDialog());
    frames(30);
    EXPECT_EQ(tierOf(kMaster), 1);
    EXPECT_TRUE(isOpen(PromoteConfirmPopup::getPageName()));
    EXPECT_NE(unit(kT34), nullptr);
    PopupPage::closeAllPopups();
    frames(30);

    // The opener's list emptied, its copy still fits: the copied uids rise.
    promote = open<PromotePopup>(PromotePopup::getPageName(), Page::Params());
    ASSERT_NE(promote, nullptr);
    ASSERT_NO_FATAL_FAILURE(choose({kSu76, kKv1Low}));
    promote->onEvent(179, nullptr);
    EXPECT_TRUE(promote->getDonorUIDs().empty());
    ASSERT_NO_FATAL_FAILURE(confirmDialog());
    EXPECT_EQ(tierOf(kMaster), 2);
    EXPECT_EQ(unit(kSu76), nullptr);
    EXPECT_EQ(unit(kKv1Low), nullptr);
    PromoteResultPopup* result = waitForTop<PromoteResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(page_manager::getPopupListener(result), promote);
}

// ---- The result popup

TEST_F(PromoteChainTest, TheNewCardReplacesTheOldOneThenTheWindowComesWhileTouchesWait) {
    ClosedRecorder listener;
    ASSERT_TRUE(unit(kMaster)->setTier(Unit::Tier::RarePlus));
    PromoteResultPopup* result = showResult(kMaster, &listener);
    ASSERT_NE(result, nullptr);
    struct Sample {
        float at;
        bool prev, cur, window;
    };
    const Sample samples[] = {{1.55f, true, false, false},
                              {1.65f, false, true, false},
                              {2.15f, false, true, false},
                              {2.25f, false, true, true}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        runTo(now, s.at);
        SCOPED_TRACE(s.at);
        EXPECT_EQ(find(result, "Skin.Prev.UnitCard")->isShown(), s.prev);
        EXPECT_EQ(find(result, "Skin.Cur.UnitCard")->isShown(), s.cur);
        EXPECT_EQ(find(result, "Skin.Skin")->isShown(), s.window);
    }
    EXPECT_EQ(background(find(result, "Skin.Prev.UnitCard")), backgroundOf(1));
    EXPECT_EQ(background(find(result, "Skin.Cur.UnitCard")), backgroundOf(2));
    const std::vector<std::string>& rays = rays_effect::testing::running();
    EXPECT_NE(std::find(rays.begin(), rays.end(), PromoteResultPopup::getPageName()), rays.end());

    // The window is in, the opening still runs: OK waits.
    tap(result, "Skin.Skin.Button");
    EXPECT_EQ(topPopup(), result);
    runTo(now, 3.0f);
    tap(result, "Skin.Skin.Button");
    EXPECT_GE(pumpUntil([] { return !isOpen(PromoteResultPopup::getPageName()); }, 600), 0);
    EXPECT_EQ(listener.closed, (std::vector<std::string>{PromoteResultPopup::getPageName()}));
}

TEST_F(PromoteChainTest, TheBackButtonClosesAtOnceAndWhatWasToComeNeverStarts) {
    for (const float closeAt : {0.5f, 1.0f}) {
        SCOPED_TRACE(closeAt);
        rays_effect::testing::reset();
        PromoteResultPopup* result = showResult(kMaster, nullptr);
        ASSERT_NE(result, nullptr);
        float now = 0.0f;
        runTo(now, closeAt);
        result->onBackButtonPressed();
        runTo(now, 2.0f);
        EXPECT_FALSE(isOpen(PromoteResultPopup::getPageName()));
        EXPECT_EQ(rays_effect::testing::rayCount(PromoteResultPopup::getPageName()), 0u);
    }
}

TEST_F(PromoteChainTest, AUnitGoneSinceShowsWhiteGlowsWithoutACard) {
    PromoteResultPopup* result = showResult(999, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(find(result, "Skin.Prev")->findChild("UnitCard"), nullptr);
    EXPECT_EQ(game_test::tintOf(find(result, "Skin.Cur.Glow_1")), 0xFFFFFFu);
    EXPECT_EQ(game_test::tintOf(find(result, "Skin.Prev.Glow_2")), 0xFFFFFFu);
    EXPECT_EQ(result->getRoot()->findChild("UnitCard"), nullptr);
}

// ---- The result popup's sound, over loaded sound banks

class PromoteResultSoundsTest : public game_test::PopupStageTest<units_test::UnitsTest> {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_promote.textproto");
    }
    void SetUp() override {
        PopupStageTest::SetUp();
        units_logic::ui::registerPromotePopup();
        test_support::logs().expectLog("levelInfo.isValid()");
        test_support::logs().expectLog("rootElem.isValid()");
        ASSERT_NO_FATAL_FAILURE(game_test::mergeConfigPlist(65, "units_ui_stats"));
        ASSERT_NO_FATAL_FAILURE(startStage({"units_ui", "commanders", "units_info", "units_promote"}));
    }
    void TearDown() override {
        stopStage();
        PopupStageTest::TearDown();
        audio::testing::reset();
    }

    // The result popup, `frames` frames after it went on the stack.
    PromoteResultPopup* showResult(uint32_t uid, int frames) {
        const PromoteResultPopup::PopupParam param{uid, 0};
        if (!PopupPage::show(PromoteResultPopup::getPageName(), Page::Params(param), nullptr))
            return nullptr;
        PromoteResultPopup* found = nullptr;
        this->frames.pumpUntil(
            [&found] { return (found = dynamic_cast<PromoteResultPopup*>(page_manager::getPopup(0, true))); },
            600);
        run(frames);
        return found;
    }
    // The promotion sounds made since `before` instances.
    static std::vector<audio::testing::InstanceRecord> promoteSounds(size_t before) {
        const std::vector<audio::testing::InstanceRecord> all = audio::testing::instances();
        std::vector<audio::testing::InstanceRecord> sounds;
        std::copy_if(all.begin() + static_cast<long>(std::min(before, all.size())), all.end(),
                     std::back_inserter(sounds), [](const auto& instance) {
                         return instance.path.find("Promote_") != std::string::npos;
                     });
        return sounds;
    }
    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, false); }
};

TEST_F(PromoteResultSoundsTest, TheSoundFollowsTheNewTiersRarity) {
    struct Case {
        int tier;
        const char* event;
        float rarity; // negative: no parameter
    };
    const Case cases[] = {{0, "Promote_Common", -1.0f}, {1, "Promote_Rare", 0.0f},
                          {2, "Promote_Rare", 1.0f},    {8, "Promote_Heroic", 1.0f},
                          {9, "Promote_Heroic", 0.0f},  {114, "Promote_Heroic", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        ASSERT_TRUE(unit(kMaster)->setTier(static_cast<Unit::Tier>(c.tier)));
        const size_t before = audio::testing::instances().size();
        PromoteResultPopup* result = showResult(kMaster, 60);
        ASSERT_NE(result, nullptr);
        const std::vector<audio::testing::InstanceRecord> sounds = promoteSounds(before);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(sounds[0].path.ends_with(c.event)) << sounds[0].path;
        EXPECT_EQ(sounds[0].starts, 1);
        EXPECT_TRUE(sounds[0].released);
        const auto rarity = sounds[0].parameters.find("Global_Item_Rarity");
        if (c.rarity < 0.0f) {
            EXPECT_EQ(rarity, sounds[0].parameters.end());
        } else {
            ASSERT_NE(rarity, sounds[0].parameters.end());
            EXPECT_EQ(rarity->second, c.rarity);
        }
        result->closeImmediately();
        run(2);
    }
}

TEST_F(PromoteResultSoundsTest, AClosedPopupOrAUnitGoneSincePlaysNothing) {
    const size_t before = audio::testing::instances().size();
    PromoteResultPopup* result = showResult(kMaster, 30);
    ASSERT_NE(result, nullptr);
    result->onBackButtonPressed();
    run(90);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    ASSERT_NE(showResult(999, 90), nullptr);
    EXPECT_TRUE(promoteSounds(before).empty());
}

// ---- The automatic list

class PromoteAutoListTest : public PromoteChainTest {
protected:
    // Every rare unit up to level 100 may be a donor of an automatic rise.
    void planWith(int donors) {
        setRareFuse(donors);
        game_test::setConfigInt(kUnitsSummonConfig, "units_fuse_settings.rare", "auto_fuse_max_level", 100);
        rising().collectUnitsForAutoRise();
        ASSERT_FALSE(rising().getAutoRiseInfos().empty());
    }
    PromoteAutoListPopup* showList(PopupListener* listener) {
        if (!PopupPage::show(PromoteAutoListPopup::getPageName(), Page::Params(UCTabTypes::Units), listener))
            return nullptr;
        frames(40);
        return dynamic_cast<PromoteAutoListPopup*>(topPopup());
    }
    static UIPDynamicScroller* list(const PromoteAutoListPopup* popup) {
        return popup->getRoot()->findChild("List")->getProp<UIPDynamicScroller>();
    }
    static std::vector<uint32_t> targets() {
        std::vector<uint32_t> uids;
        for (const auto& info : rising().getAutoRiseInfos())
            uids.push_back(info.target);
        return uids;
    }
};

TEST_F(PromoteAutoListTest, RowsFillFourDonorPlacesWithEmptyOnes) {
    for (const int donors : {1, 4}) {
        SCOPED_TRACE(donors);
        ASSERT_NO_FATAL_FAILURE(planWith(donors));
        PromoteAutoListPopup* popup = showList(nullptr);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getTickedUids(), targets());
        const UIElement* row = list(popup)->findItem(0);
        ASSERT_NE(row, nullptr);
        std::vector<float> empty;
        for (const UIElement* child = row->getFirstChild(); child; child = child->getNext())
            if (game_test::material(child) == "icon_card_bkg_crude")
                empty.push_back(child->getPos().x);
        const std::vector<float> expected =
            donors == 1 ? std::vector<float>{-55.0f, 60.0f, 175.0f} : std::vector<float>();
        EXPECT_EQ(empty, expected);
        // The target, its donors and the result.
        EXPECT_EQ(childrenNamed(row, "UnitCard").size(), static_cast<size_t>(donors) + 2);
        popup->closeImmediately();
        frames(2);
    }
}

TEST_F(PromoteAutoListTest, TicksDecideTheButtonAndTheResultsOrder) {
    ASSERT_NO_FATAL_FAILURE(planWith(1));
    const std::vector<uint32_t> planned = targets();
    ASSERT_GE(planned.size(), 2u);
    PromoteAutoListPopup* popup = showList(nullptr);
    ASSERT_NE(popup, nullptr);
    UIElement* button = popup->getRoot()->findChild("PromoteBtn");
    // Rows exist only in view: the list is scrolled to the row first.
    const auto box = [this, popup](unsigned row) {
        list(popup)->scrollToItem(static_cast<int>(row));
        frames(2);
        return list(popup)->findItem(static_cast<int>(row))->getChild("CheckBox");
    };
    for (unsigned row = 0; row < planned.size(); ++row) {
        EXPECT_FALSE(button->isDisabled()) << row;
        test_support::tapOnScreen(box(row));
        frames(2);
        EXPECT_EQ(box(row)->getAlpha(), 0.5f);
        EXPECT_FALSE(box(row)->getChild("Marker")->isVisible());
    }
    EXPECT_TRUE(popup->getTickedUids().empty());
    EXPECT_TRUE(button->isDisabled());
    for (const unsigned row : {1u, 0u}) {
        test_support::tapOnScreen(box(row));
        frames(2);
    }
    EXPECT_FALSE(button->isDisabled());
    EXPECT_EQ(box(0)->getAlpha(), 1.0f);
    EXPECT_TRUE(box(0)->getChild("Marker")->isVisible());
    EXPECT_EQ(popup->getTickedUids(), (std::vector<uint32_t>{planned[1], planned[0]}));

    test_support::tapOnScreen(button);
    frames(2);
    const PromoteAutoResultPopup* result = waitForTop<PromoteAutoResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(isOpen(PromoteAutoListPopup::getPageName()));
    const UIPDynamicScroller* rows = result->getRoot()->findChild("List")->getProp<UIPDynamicScroller>();
    ASSERT_GE(rows->getNumItems(), 2u);
    for (const unsigned row : {0u, 1u}) {
        const std::vector<const UIElement*> cards =
            childrenNamed(rows->findItem(static_cast<int>(row)), "UnitCard");
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(background(cards[1]), backgroundOf(tierOf(planned[1 - row])));
    }
}

TEST_F(PromoteAutoListTest, ATickedUnitTheFreshListNoLongerHoldsIsLeftOutOfTheResult) {
    ASSERT_NO_FATAL_FAILURE(planWith(1));
    const std::vector<uint32_t> planned = targets();
    ASSERT_GE(planned.size(), 2u);
    PromoteAutoListPopup* popup = showList(nullptr);
    ASSERT_NE(popup, nullptr);
    // The first row's unit went since the list was built: the logic's fresh
    // list no longer promotes it, and the result shows only what rose.
    ASSERT_TRUE(PlayerProfile::getUnitsInventory().removeUnit(planned[0]));
    rising().collectUnitsForAutoRise();
    size_t risen = 0;
    for (const uint32_t uid : targets()) {
        EXPECT_NE(uid, planned[0]);
        risen += std::count(planned.begin(), planned.end(), uid);
    }
    ASSERT_GT(risen, 0u);
    tap(popup, "Skin.PromoteBtn");
    const PromoteAutoResultPopup* result = waitForTop<PromoteAutoResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getRoot()->findChild("List")->getProp<UIPDynamicScroller>()->getNumItems(), risen);
}

TEST_F(PromoteAutoListTest, AResultBeyondTheLastTierHasNoTier) {
    ASSERT_NO_FATAL_FAILURE(planWith(1));
    PromoteAutoListPopup* popup = showList(nullptr);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(unit(targets()[0])->setTier(static_cast<Unit::Tier>(114)));
    list(popup)->clearItems();
    list(popup)->reload(0);
    const UIElement* row = list(popup)->findItem(0);
    ASSERT_NE(row, nullptr);
    const std::vector<const UIElement*> cards = childrenNamed(row, "UnitCard");
    ASSERT_FALSE(cards.empty());
    EXPECT_FLOAT_EQ(cards.back()->getPos().x, 337.0f);
    EXPECT_EQ(background(cards.back()), backgroundOf(115));
    const UIElement* wreath = row->getChild("Wreath");
    ASSERT_NE(wreath, nullptr);
    EXPECT_EQ(game_test::tintOf(wreath), units_logic::ui::lib::getRarityRGB(115) & 0xFFFFFFu);
}

TEST_F(PromoteAutoListTest, ARefusedBatchToastsAndListsWhatCanRiseNow) {
    ASSERT_NO_FATAL_FAILURE(planWith(1));
    ClosedRecorder listener;
    PromoteAutoListPopup* popup = showList(&listener);
    ASSERT_NE(popup, nullptr);
    // The plan asks one donor a rise; now each needs three, and the logic
    // refuses the batch with its report.
    setRareFuse(3);
    test_support::logs().expectLog("canRise(infos)");
    const uint32_t first = targets()[0];
    tap(popup, "Skin.PromoteBtn");
    EXPECT_EQ(tierOf(first), 1);
    EXPECT_EQ(topPopup(), popup);
    EXPECT_FALSE(isOpen(PromoteAutoResultPopup::getPageName()));
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), ui_tools::localize("IDS_UNITS_PROMOTE_AUTO_PROMOTE_WARNING"));
    EXPECT_EQ(popup->getTickedUids(), targets());
    EXPECT_TRUE(listener.closed.empty());
}

TEST_F(PromoteAutoListTest, AFullStackStillTakesTheResult) {
    ASSERT_NO_FATAL_FAILURE(planWith(1));
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(PopupPage::show("PromoteChainFiller", nullptr));
    frames(40);
    ClosedRecorder listener;
    PromoteAutoListPopup* popup = showList(&listener);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(page_manager::getPopupsCount(), 8u);
    tap(popup, "Skin.PromoteBtn");
    PromoteAutoResultPopup* result = waitForTop<PromoteAutoResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(page_manager::getPopupListener(result), &listener);
    frames(40);
    tap(result, "Skin.Button");
    EXPECT_GE(pumpUntil([] { return !isOpen(PromoteAutoResultPopup::getPageName()); }, 600), 0);
    EXPECT_EQ(listener.closed, (std::vector<std::string>{PromoteAutoListPopup::getPageName(),
                                                         PromoteAutoResultPopup::getPageName()}));
}

// ---- The automatic result

TEST_F(PromoteChainTest, AutomaticResultRowsShowTheTierBeforeAndAfter) {
    PromoteAutoResultPopup::PopupParam empty;
    empty.type = 0;
    ASSERT_TRUE(PopupPage::show(PromoteAutoResultPopup::getPageName(), Page::Params(empty), nullptr));
    frames(40);
    auto* none = dynamic_cast<PromoteAutoResultPopup*>(topPopup());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getRoot()->findChild("List")->getProp<UIPDynamicScroller>()->getNumItems(), 0u);
    tap(none, "Skin.Button");
    EXPECT_GE(pumpUntil([] { return !isOpen(PromoteAutoResultPopup::getPageName()); }, 600), 0);

    PromoteAutoResultPopup::PopupParam param;
    param.uids = {kKv1, kCommon, 999};
    param.type = 0;
    ASSERT_TRUE(PopupPage::show(PromoteAutoResultPopup::getPageName(), Page::Params(param), nullptr));
    frames(40);
    auto* popup = dynamic_cast<PromoteAutoResultPopup*>(topPopup());
    ASSERT_NE(popup, nullptr);
    const UIPDynamicScroller* rows = popup->getRoot()->findChild("List")->getProp<UIPDynamicScroller>();
    struct Case {
        int row;
        int before, after;
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.row);
        const std::vector<const UIElement*> cards = childrenNamed(rows->findItem(c.row), "UnitCard");
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_FLOAT_EQ(cards[0]->getPos().x, -107.0f);
        EXPECT_EQ(background(cards[0]), backgroundOf(c.before));
        EXPECT_EQ(background(cards[1]), backgroundOf(c.after));
    }
    const UIElement* gone = rows->findItem(2);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(childrenNamed(gone, "UnitCard").empty());
    EXPECT_EQ(childrenNamed(gone, "Wreath").size(), 1u);
    size_t children = 0;
    for (const UIElement* child = gone->getFirstChild(); child; child = child->getNext())
        ++children;
    EXPECT_EQ(children, 2u) << "the wreath and the arrow";
}

} // namespace
} // namespace promote_test
