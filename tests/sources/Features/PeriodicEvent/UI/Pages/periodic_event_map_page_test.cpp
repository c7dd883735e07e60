// The operations map: the operations' looks against the last available one,
// the route pins, the unlocking animation decided by the saved value (read
// back from disk by plistlib), its step times, the clicks, the close button,
// the header's resources and the pending time-over notice.
#include "tests/sources/Features/PeriodicEvent/UI/Pages/periodic_event_map_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventChooseMultiplierPopup.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/support/game/saved_data.h"

#include <algorithm>

namespace periodic_event_map_test {
namespace {

using State = PeriodicEventMapPage::OperationState;
using Type = gameAPI::resource::Type;

std::string materialOf(const UIElement* elem) {
    const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
    return image && image->getMaterial() ? image->getMaterial()->getName().data() : "<none>";
}

void expectNear(const glm::vec2& actual, const glm::vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
}

nlohmann::json savedOperation() {
    const nlohmann::json data =
        game_test::savedFeatureData(gameAPI::Feature::typeToString(gameAPI::Feature::Type::PeriodicEvent));
    return data.contains(PeriodicEventMapPage::kSavedOperation) ? data[PeriodicEventMapPage::kSavedOperation]
                                                                : nlohmann::json();
}

TEST(PeriodicEventMapLooks, EachOperationTakesItsLookAndItsPinsTheirAlpha) {
    struct Case {
        uint32_t n, last;
        bool unlocking;
        State state;
    };
    const Case cases[] = {{3, 3, false, State::Current}, {3, 3, true, State::CurrentUnlocking},
                          {2, 3, true, State::Previous}, {1, 3, false, State::Passed},
                          {4, 3, false, State::Locked},  {5, 7, false, State::Passed},
                          {1, 0, false, State::Locked},  {1, 2, false, State::Previous}};
    for (const Case& c : cases)
        EXPECT_EQ(PeriodicEventMapPage::stateOf(c.n, c.last, c.unlocking), c.state)
            << c.n << " of " << c.last;

    // Operation 1 brightens along its route, past 1 unchanged; a single pin shows fully.
    EXPECT_FLOAT_EQ(PeriodicEventMapPage::pinAlpha(1, 0, 3, State::Passed), 0.5f);
    EXPECT_FLOAT_EQ(PeriodicEventMapPage::pinAlpha(1, 2, 3, State::Passed), 1.5f);
    EXPECT_FLOAT_EQ(PeriodicEventMapPage::pinAlpha(1, 0, 1, State::Current), 1.0f);
    EXPECT_FLOAT_EQ(PeriodicEventMapPage::pinAlpha(2, 0, 4, State::Locked), 0.25f);
    EXPECT_FLOAT_EQ(PeriodicEventMapPage::pinAlpha(2, 0, 4, State::Previous), 1.0f);
    // Pins of a five-pin route grow one after another over 2 to 3 s.
    EXPECT_FLOAT_EQ(PeriodicEventMapPage::pinGrowStart(0, 5), 2.0f);
    EXPECT_FLOAT_EQ(PeriodicEventMapPage::pinGrowStart(3, 5), 2.5f);
    EXPECT_FLOAT_EQ(PeriodicEventMapPage::pinGrowStart(5, 5), 2.0f + 5.0f / 6.0f);
}

TEST_F(PeriodicEventMapTest, AFirstVisitSavesLAndCentresOnTheCurrentOperationWithoutAnimation) {
    PeriodicEventMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(ui_effects::hasPattern(page->getName(), "Anim"));
    EXPECT_EQ(chapterSounds(), 0);
    EXPECT_EQ(savedOperation(), 3);

    // Current: the red marker with its title, attack marker and flare.
    const UIElement* current = onMap(page, operation(3, "Icon"));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(materialOf(current), "operation_object_red");
    EXPECT_NE(current->getChild("Title"), nullptr);
    EXPECT_NE(current->getChild("Marker"), nullptr);
    EXPECT_NE(current->getChildByPath("FX.Image"), nullptr) << "the flare";
    // Previous: green with its title and, open, no marker.
    const UIElement* previous = onMap(page, operation(2, "Icon"));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(materialOf(previous), "operation_object_green");
    EXPECT_NE(previous->getChild("Title"), nullptr);
    EXPECT_EQ(previous->getChild("Marker"), nullptr);
    // Passed and locked: small and half transparent.
    for (const auto& [n, image] :
         {std::pair{1u, "operation_object_green"}, std::pair{4u, "operation_object_red"},
          std::pair{5u, "operation_object_red"}}) {
        const UIElement* icon = onMap(page, operation(n, "Icon"));
        ASSERT_NE(icon, nullptr) << n;
        EXPECT_EQ(materialOf(icon), image) << n;
        EXPECT_FLOAT_EQ(icon->getAlpha(), 0.5f) << n;
        EXPECT_EQ(icon->getChild("Title"), nullptr) << n;
    }
    // Pins: operation 1 brightens, a locked route is faint, the current one's pins doubled.
    ASSERT_NE(onMap(page, operation(1, "Dots")), nullptr);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(onMap(page, operation(1, ("Dots." + std::to_string(i)).c_str()))->getAlpha(),
                        float(i + 1) * 0.5f);
    EXPECT_FLOAT_EQ(onMap(page, operation(4, "Dots.0"))->getAlpha(), 0.25f);
    const glm::vec2 pin = onMap(page, operation(2, "Dots.0"))->getSize();
    EXPECT_EQ(onMap(page, operation(3, "Dots.0"))->getSize(), pin * 2.0f);
    // Places at half the texture's units; the view centred on operation 3.
    EXPECT_EQ(onMap(page, operation(4))->getPos(), operationPoint(4) * 0.5f);
    EXPECT_EQ(offsetOf(page), operationPoint(3) * 0.5f - glm::vec2(512.0f, 384.0f));
}

TEST_F(PeriodicEventMapTest, LBeyondTheOperationsShowsNoCurrentAndTheViewStaysTopLeft) {
    setLast(7);
    PeriodicEventMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    for (uint32_t n = 1; n <= 5; ++n) {
        const UIElement* icon = onMap(page, operation(n, "Icon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(materialOf(icon), "operation_object_green") << n;
        EXPECT_FLOAT_EQ(icon->getAlpha(), 0.5f) << n;
    }
    EXPECT_EQ(offsetOf(page), glm::vec2(0.0f));
}

TEST_F(PeriodicEventMapTest, AGrownLUnlocksOnceWithItsStepTimesThenFlaresTheNewOperation) {
    ASSERT_NE(openMap(), nullptr);
    setLast(4);
    PeriodicEventMapPage* page = openMap(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(savedOperation(), 4) << "saved before the animation runs";
    EXPECT_EQ(chapterSounds(), 1);
    EXPECT_FALSE(page->_isInputAllowed());
    ASSERT_NE(onMap(page, "Operation_Anim_3.Marker"), nullptr);
    ASSERT_NE(onMap(page, "Operation_Anim_4.Icon"), nullptr);
    const UIElement* newIcon = onMap(page, operation(4, "Icon"));
    ASSERT_NE(newIcon, nullptr);
    EXPECT_FALSE(newIcon->isVisible());
    EXPECT_NE(newIcon->getChild("Marker"), nullptr) << "unlocking takes the attack marker";
    const glm::vec2 start = offsetOf(page);
    EXPECT_EQ(start, operationPoint(3) * 0.5f - glm::vec2(512.0f, 384.0f));

    advance(0.5f);
    EXPECT_GT(onMap(page, operation(3, "Icon"))->getSize().x, 64.0f) << "the previous icon swells";
    EXPECT_FALSE(onMap(page, "Operation_Anim_3.Marker")->isVisible());
    advance(0.6f);
    EXPECT_TRUE(onMap(page, "Operation_Anim_3.Marker")->isVisible()) << "stamped complete from 1 s";
    advance(1.1f); // 2.2 s: the first pin grows, the view travels
    const glm::vec2 pinSize = onMap(page, operation(3, "Dots.0"))->getSize();
    EXPECT_GT(onMap(page, operation(4, "Dots.0"))->getSize().x, pinSize.x);
    EXPECT_EQ(onMap(page, operation(4, "Dots.4"))->getSize(), pinSize) << "the last pin waits";
    const glm::vec2 travelling = offsetOf(page);
    EXPECT_GT(travelling.x, start.x);
    advance(0.9f); // 3.1 s
    EXPECT_TRUE(onMap(page, operation(4, "Icon"))->isVisible());
    expectNear(offsetOf(page), operationPoint(4) * 0.5f - glm::vec2(512.0f, 384.0f));
    EXPECT_FALSE(page->_isInputAllowed());
    EXPECT_EQ(onMap(page, operation(4, "Icon.FX")), nullptr);
    advance(1.0f); // 4.1 s
    EXPECT_FALSE(onMap(page, "Operation_Anim_4")->isVisible());
    EXPECT_TRUE(page->_isInputAllowed());
    EXPECT_NE(onMap(page, operation(4, "Icon.FX.Image")), nullptr) << "the flare on operation 4";

    // Once per increase: the next visit plays nothing.
    page = openMap();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(ui_effects::hasPattern(page->getName(), "Anim"));
    EXPECT_EQ(chapterSounds(), 1);
}

TEST_F(PeriodicEventMapTest, ALowerLPlaysNothingAndIsSaved) {
    setLast(4);
    ASSERT_NE(openMap(), nullptr);
    setLast(2);
    PeriodicEventMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(ui_effects::hasPattern(page->getName(), "Anim"));
    EXPECT_EQ(chapterSounds(), 0);
    EXPECT_EQ(savedOperation(), 2);
}

TEST_F(PeriodicEventMapTest, OnlyAStartableOperationReactsAndAnItemOffersTheMultiplierChoice) {
    own(Type::EventMultiplierCommon, 1);
    PeriodicEventMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    // Passed and locked operations do nothing.
    for (uint32_t n : {1u, 4u, 5u}) {
        UIElement* icon = onMap(page, operation(n, "Icon"));
        ASSERT_NE(icon, nullptr);
        click(icon);
        run(2);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u) << n;
    }
    UIElement* current = onMap(page, operation(3, "Icon"));
    click(current);
    run(2);
    auto* popup = dynamic_cast<periodic_event::ui::PeriodicEventChooseMultiplierPopup*>(
        page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMission(), 3u);
    popup->closeImmediately();
    run(2);

    // While a mission runs nothing reacts.
    PeriodicEvent::testing::setMission({periodic_event_page_test::missionLevel()}, 0, 0,
                                       periodic_event_page_test::kNow + 600);
    click(current);
    run(2);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(PeriodicEventMapTest, CloseLeadsToTheEventPageWhileAMissionRunsElseToTheModeMap) {
    PeriodicEventMapPage* page = openMap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(at(page, "HUD.TimerPanel"), nullptr) << "no mission, no timer";
    // The header's controls sit in the screen's corners, not around its middle.
    EXPECT_EQ(at(page, "HUD")->getSize(), page->getRoot()->getSize());
    EXPECT_EQ(at(page, "HUD.Header")->getSize(), page->getRoot()->getSize());
    EXPECT_EQ(page->getCollectEffectTarget(gameAPI::RewardItem(Type::Gold, 1), ""),
              at(page, "HUD.Header.CloseBtn"));
    click(at(page, "HUD.Header.CloseBtn"));
    advance(1.0f);
    EXPECT_EQ(currentPageName(), "ModeMapPage");

    PeriodicEvent::testing::setMission({periodic_event_page_test::missionLevel()}, 0, 0,
                                       periodic_event_page_test::kNow + 600);
    page = openMap();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(at(page, "HUD.TimerPanel"), nullptr);
    const UIElement* area = at(page, "HUD.TimerPanel.TextArea");
    EXPECT_EQ(area->getSize(), at(page, "HUD.TimerPanel.Empty")->getSize() + glm::vec2(30.0f));
    click(at(page, "HUD.Header.CloseBtn"));
    advance(1.0f);
    // The event page's packs are asked for on the way to it.
    const auto& opened = periodic_event_page_test::RecordingPopup::opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().name, "DownloadPopup");
    ASSERT_TRUE(opened.back().params.holds<downloader::ui::DownloadPopupLogic::Param>());
    EXPECT_EQ(std::string(
                  opened.back().params.getValue<downloader::ui::DownloadPopupLogic::Param>().nextPage.data()),
              "PeriodicEventPage");
}

TEST_F(PeriodicEventMapTest, TheHeaderListsTheEpicItemOnlyWhileOwned) {
    auto listed = [](const BasePage* page) {
        std::vector<std::string> names;
        const UIElement* panel = at(page, "HUD.Header.HaveResourcesPanel");
        for (const UIElement* cell = panel ? panel->getFirstChild() : nullptr; cell; cell = cell->getNext())
            names.push_back(cell->getName().data());
        return names;
    };
    const std::vector<std::string> base = {"event_points", "event_multiplier_common",
                                           "event_multiplier_rare"};
    EXPECT_EQ(listed(openMap()), base);
    own(Type::EventMultiplierEpic, 1);
    std::vector<std::string> withEpic = base;
    withEpic.push_back("event_multiplier_epic");
    EXPECT_EQ(listed(openMap()), withEpic);
}

TEST_F(PeriodicEventMapTest, APendingTimeOverShowsItsNoticeOnTheFirstUpdateUnlessTheMissionWasWon) {
    PeriodicEvent::testing::setTimeOver(true);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(timeOverDialogs(), 1u);
    EXPECT_FALSE(PeriodicEvent::isTimeOver());
    // Its OK only closes the dialog.
    std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->sendEvent(buttons[0], UIPButton::kType, UIPButton::Click, 0);
    run(30);
    EXPECT_EQ(timeOverDialogs(), 0u);
    EXPECT_TRUE(pagesAskedFor().empty());

    // The marker on the boss of the only level: its claim wins the mission.
    PeriodicEvent::testing::setMission({periodic_event_page_test::missionLevel()}, 0, 11,
                                       periodic_event_page_test::kNow + 600);
    PeriodicEvent::get()->claimLevelReward();
    ASSERT_TRUE(PeriodicEvent::get()->isMissionFinished());
    PeriodicEvent::testing::setTimeOver(true);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(timeOverDialogs(), 0u);
}

} // namespace
} // namespace periodic_event_map_test
