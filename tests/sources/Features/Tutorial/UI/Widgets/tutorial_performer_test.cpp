// The performer on a real popup: each kind of operation on a found button,
// on a missing target (optional or not), and the remembered control.
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_performer.h"
#include "tests/sources/Features/Tutorial/UI/Widgets/tutorial_widgets_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tutorial_widgets_test {
namespace {

namespace scripts = tutorial_logic::ui::scripts;
namespace steps = tutorial_logic::ui::steps;
using scripts::Operation;
using scripts::OpKind;

PopupCreator<game_test::RecordingPopup> gPopup{"PerformerTestPopup", {3, 3}};

constexpr int kButtonZ = 40;

std::vector<std::string> forcedPaths(const BasePage& page) {
    std::vector<std::string> paths;
    for (const BasePage::ForceInputEventElement& entry : page.getForceInputEventElements())
        paths.push_back(entry.path);
    return paths;
}

struct Seen {
    UIElement* button;
    BasePage* page;
    int buttonZ;
};

struct Case {
    const char* name;
    OpKind kind;
    const char* target;
    bool optional;
    bool performs;
    // What the operation left; the button starts at kButtonZ and the page's
    // force-input list holds "Other".
    std::function<void(const Seen&)> check;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

void nothingChanged(const Seen& seen) {
    EXPECT_EQ(seen.buttonZ, kButtonZ);
    EXPECT_EQ(forcedPaths(*seen.page), std::vector<std::string>{"Other"});
    EXPECT_EQ(lib::testing::hand(), nullptr);
    EXPECT_EQ(steps::getHighlighted(), nullptr);
}

const Case kCases[] = {
    {"RaiseLiftsAndAllows", OpKind::Raise, "test.button", false, true,
     [](const Seen& seen) {
         EXPECT_EQ(seen.buttonZ, kButtonZ + lib::kLayerZ);
         EXPECT_EQ(forcedPaths(*seen.page), (std::vector<std::string>{"Other", "Button"}));
     }},
    {"HighlightOnlyLifts", OpKind::Highlight, "test.button", false, true,
     [](const Seen& seen) {
         EXPECT_EQ(seen.buttonZ, kButtonZ + lib::kLayerZ);
         EXPECT_EQ(forcedPaths(*seen.page), std::vector<std::string>{"Other"});
     }},
    {"AllowInputOnlyAllows", OpKind::AllowInput, "test.button", false, true,
     [](const Seen& seen) {
         EXPECT_EQ(seen.buttonZ, kButtonZ);
         EXPECT_EQ(forcedPaths(*seen.page), (std::vector<std::string>{"Other", "Button"}));
     }},
    {"ClearInputEmptiesThePagesList", OpKind::ClearInput, "test.button", false, true,
     [](const Seen& seen) { EXPECT_TRUE(forcedPaths(*seen.page).empty()); }},
    {"HandFollowsTheButton", OpKind::Hand, "test.button", false, true,
     [](const Seen& seen) {
         ASSERT_NE(lib::testing::hand(), nullptr);
         const lib::RectF rect = lib::testing::handTarget();
         EXPECT_EQ(glm::vec2(rect.x, rect.y), seen.button->getAbsPos());
         EXPECT_EQ(glm::vec2(rect.w, rect.h), seen.button->getSize());
         EXPECT_EQ(lib::testing::handAlign(), 3);
     }},
    {"RememberKeepsTheButton", OpKind::Remember, "test.button", false, true,
     [](const Seen& seen) { EXPECT_EQ(steps::getHighlighted(), seen.button); }},
    {"SkipCoversTheScreen", OpKind::Skip, "test.button", false, true,
     [](const Seen&) {
         ASSERT_NE(lib::testing::skipButton(), nullptr);
         EXPECT_EQ(lib::testing::skipButton()->getGlobalZOrder(), lib::kLayerZ);
     }},
    {"NeedRememberedFailsWithoutOne", OpKind::NeedRemembered, "", false, false, nothingChanged},
    {"RequireFindsTheButton", OpKind::Require, "test.button", false, true, nothingChanged},
    {"AMissingTargetStopsTheRow", OpKind::Raise, "test.missing", false, false, nothingChanged},
    {"AMissingHandTargetStopsTheRow", OpKind::Hand, "test.missing", false, false, nothingChanged},
    {"AMissingPageStopsClearInput", OpKind::ClearInput, "test.pageless", false, false, nothingChanged},
    {"AnOptionalMissingTargetIsSkipped", OpKind::Raise, "test.missing", true, true, nothingChanged},
    {"AnUnknownActionFails", OpKind::Action, "test.noSuchAction", false, false, nothingChanged},
};

class TutorialPerformer : public TutorialWidgets, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        TutorialWidgets::SetUp();
        ASSERT_TRUE(PopupPage::show("PerformerTestPopup", nullptr));
        run(2);
        popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
        ASSERT_NE(popup, nullptr);
        button = UIElement::createChild("Button", popup->getRoot(), kButtonZ, false);
        button->setSize({100.0f, 40.0f});
        button->setPos({100.0f, 100.0f});
        button->setGlobalZOrder(kButtonZ);
        popup->addForceInputEventElement("Other");
        scripts::setLookup("test.button", [this] { return scripts::Target{popup, button}; });
        scripts::setLookup("test.missing", [] { return scripts::Target{}; });
        scripts::setLookup("test.pageless", [this] { return scripts::Target{nullptr, button}; });
    }
    void TearDown() override {
        steps::setHighlighted(nullptr);
        for (const char* name : {"test.button", "test.missing", "test.pageless"})
            scripts::setLookup(name, nullptr);
        TutorialWidgets::TearDown();
    }

    bool perform(const Operation& operation) {
        return tutorial_logic::ui::widgets::scriptPerformer().perform(operation);
    }

    BasePage* popup = nullptr;
    UIElement* button = nullptr;
};

TEST_P(TutorialPerformer, PerformsItsKindOnTheFoundTarget) {
    const Case& c = GetParam();
    Operation operation;
    operation.kind = c.kind;
    operation.target = c.target;
    operation.optional = c.optional;
    // A hand points from the top right.
    operation.align = 3;
    EXPECT_EQ(perform(operation), c.performs);
    c.check({button, popup, button->getGlobalZOrder()});
}

INSTANTIATE_TEST_SUITE_P(Kinds, TutorialPerformer, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TutorialWidgets, TheRememberedControlLowersBackAndAHandCanStandAboveItsTarget) {
    ASSERT_TRUE(PopupPage::show("PerformerTestPopup", nullptr));
    run(2);
    auto* popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    UIElement* button = UIElement::createChild("Button", popup->getRoot(), 0, false);
    button->setSize({80.0f, 80.0f});
    button->setGlobalZOrder(kButtonZ);
    scripts::setLookup("test.button", [&] { return scripts::Target{popup, button}; });
    tutorial_logic::ui::widgets::ScriptPerformer& performer = tutorial_logic::ui::widgets::scriptPerformer();
    const auto named = [](OpKind kind) {
        Operation operation;
        operation.kind = kind;
        operation.target = "test.button";
        return operation;
    };
    EXPECT_TRUE(performer.perform(named(OpKind::Raise)));
    EXPECT_TRUE(performer.perform(named(OpKind::Remember)));
    EXPECT_TRUE(performer.perform(named(OpKind::NeedRemembered)));
    Operation hand = named(OpKind::Hand);
    hand.zFromTarget = true;
    hand.zOrder = 7;
    EXPECT_TRUE(performer.perform(hand));
    ASSERT_NE(lib::testing::hand(), nullptr);
    EXPECT_EQ(lib::testing::hand()->getGlobalZOrder(), kButtonZ + lib::kLayerZ + 7);

    EXPECT_TRUE(performer.perform(named(OpKind::Lower)));
    EXPECT_EQ(button->getGlobalZOrder(), kButtonZ);
    EXPECT_EQ(steps::getHighlighted(), nullptr);
    EXPECT_FALSE(performer.perform(named(OpKind::NeedRemembered)));
    scripts::setLookup("test.button", nullptr);
}

} // namespace
} // namespace tutorial_widgets_test
