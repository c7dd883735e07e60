// The VIP level-up popup's opening timeline and the info popup's effect
// times read frame by frame on the virtual clock, and the points panel's taps
// that open the info popup.
#include "tests/sources/Features/Vip/UI/vip_ui_fixture.h"

#include "sources/Tools/UI/Effects/ui_effects.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vip_ui_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A moment seen on frames is late by at most one frame.
constexpr float kSlack = kFrame * 1.5f;

bool effectRuns(const std::string& label, const char* name) {
    const std::vector<ui_effects::RunningEffect>& running = ui_effects::getRunning();
    return std::any_of(running.begin(), running.end(), [&](const ui_effects::RunningEffect& run) {
        return run.label == label && run.name == name;
    });
}

bool openingRuns(const BasePage* popup) {
    return effectRuns(popup->getName(), "OpenPopup");
}

// The first moments, from the opening's start, at which an element began to
// show, was fully shown, and (for a flash) was hidden again.
struct Moments {
    float shows = -1.0f;
    float full = -1.0f;
    float hidden = -1.0f;
};

TEST_F(VipUITest, TheLevelUpOpeningFollowsItsTimeline) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 2}));
    ASSERT_TRUE(PopupPage::show(VipNewLevelPopup::getPageName(), Page::Params(), nullptr));
    BasePage* popup = nullptr;
    for (int i = 0; i < 120 && !(popup && openingRuns(popup)); ++i) {
        frame();
        popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
    }
    ASSERT_TRUE(popup && openingRuns(popup));
    UIElement* icon = at(popup, "Screen.VipIcon");
    const glm::vec2 iconSize = icon->getSize();

    // Each piece fades in over its range; the sliding ones come from the side
    // of `from`.
    struct Expected {
        const char* path;
        float shows;
        float full;
        glm::vec2 from;
    };
    const Expected timeline[] = {
        {"Screen.VipIcon", 0.4f, 0.7f, {0.0f, 0.0f}},     {"Screen.Ribbon", 0.7f, 1.0f, {0.0f, 0.0f}},
        {"Screen.PrevLevel", 1.0f, 1.25f, {-1.0f, 0.0f}}, {"Screen.Arrow", 1.1f, 1.35f, {-1.0f, 0.0f}},
        {"Screen.CurLevel", 1.2f, 1.45f, {1.0f, 0.0f}},   {"Screen.Scroller", 1.3f, 1.55f, {0.0f, 1.0f}},
        {"Screen.CloseBtn", 1.4f, 1.65f, {0.0f, 1.0f}},
    };
    const char* const flashes[] = {"Screen.VipIcon.AddIcon", "Screen.VipIcon.Glow"};
    std::map<std::string, Moments> seen;
    std::map<std::string, glm::vec2> firstPos;
    float iconFirstWidth = -1.0f;
    for (int i = 0; i <= 150; ++i) {
        const float t = float(i) * kFrame;
        for (const Expected& step : timeline) {
            UIElement* elem = at(popup, step.path);
            Moments& m = seen[step.path];
            if (m.shows < 0.0f && elem->getFadeAlpha() > 0.0f) {
                m.shows = t;
                firstPos[step.path] = elem->getPos();
            }
            if (m.full < 0.0f && elem->getFadeAlpha() >= 1.0f)
                m.full = t;
        }
        for (const char* path : flashes) {
            const bool visible = at(popup, path)->isVisible();
            Moments& m = seen[path];
            if (m.shows < 0.0f && visible)
                m.shows = t;
            if (m.shows >= 0.0f && m.hidden < 0.0f && !visible)
                m.hidden = t;
        }
        if (iconFirstWidth < 0.0f && seen["Screen.VipIcon"].shows >= 0.0f)
            iconFirstWidth = icon->getSize().x;
        frame();
    }

    for (const Expected& step : timeline) {
        EXPECT_NEAR(seen[step.path].shows, step.shows, kSlack) << step.path;
        EXPECT_NEAR(seen[step.path].full, step.full, kSlack) << step.path;
        const glm::vec2 travelled = firstPos[step.path] - at(popup, step.path)->getPos();
        if (step.from != glm::vec2(0.0f))
            EXPECT_GT(glm::dot(travelled, step.from), 1.0f) << step.path;
        else
            EXPECT_EQ(travelled, glm::vec2(0.0f)) << step.path;
    }
    for (const char* path : flashes) {
        EXPECT_NEAR(seen[path].shows, 0.7f, kSlack) << path;
        EXPECT_NEAR(seen[path].hidden, 1.2f, kSlack) << path;
    }
    EXPECT_NEAR(iconFirstWidth, iconSize.x * 1.4f, iconSize.x * 0.05f) << "the badge shrinks from 1.4";
    EXPECT_FLOAT_EQ(icon->getSize().x, iconSize.x);
    // The pieces end where the popup built them.
    EXPECT_EQ(at(popup, "Screen.PrevLevel")->getPos(), glm::vec2(-69.0f, -28.0f));
    EXPECT_EQ(at(popup, "Screen.CurLevel")->getPos(), glm::vec2(69.0f, -28.0f));
    EXPECT_EQ(at(popup, "Screen.Scroller")->getPos(), glm::vec2(0.0f, 150.0f));
}

TEST_F(VipUITest, TheInfoPopupOpensAndHidesOverThreeTenthsOfASecond) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 2}));
    const std::string label = VipInfoPopup::getPageName();
    // The seconds the effect runs once it has started.
    auto runTime = [&](const char* effect) {
        for (int i = 0; i < 120 && !effectRuns(label, effect); ++i)
            frame();
        EXPECT_TRUE(effectRuns(label, effect)) << effect;
        int frames = 0;
        for (; frames < 120 && effectRuns(label, effect); ++frames)
            frame();
        return float(frames) * kFrame;
    };
    ASSERT_TRUE(PopupPage::show(VipInfoPopup::getPageName(), Page::Params(), nullptr));
    EXPECT_NEAR(runTime("OpenPopup"), 0.3f, kSlack);
    auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    popup->close();
    EXPECT_NEAR(runTime("HidePopup"), 0.3f, kSlack);
}

TEST_F(VipUITest, TheClickablePanelsBarAndBadgeOpenTheInfoPopup) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 2}));
    VipNewLevelPopup* host = showFor<VipNewLevelPopup>(Page::Params(), 150);
    ASSERT_NE(host, nullptr);
    // Left of the badge, clear of the list, which takes the touches over it.
    UIElement* still = vip::ui::lib::panel(false, {-450.0f, -100.0f});
    UIElement* panel = vip::ui::lib::panel(true, {-450.0f, -200.0f});
    at(host, "Screen")->addChild(still);
    at(host, "Screen")->addChild(panel);
    run(2);
    tap(still);
    EXPECT_EQ(page_manager::getPopup(0, true), host);

    for (const char* part : {"Bar", "Badge"}) {
        UIElement* target = std::string(part) == "Bar" ? panel->getChild("Bar") : panel;
        ASSERT_NE(target, nullptr) << part;
        tap(target);
        auto* opened = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
        ASSERT_NE(opened, nullptr) << part;
        EXPECT_EQ(opened->getName(), VipInfoPopup::getPageName()) << part;
        page_manager::closePopup(opened);
        EXPECT_GE(frames.pumpUntil([host] { return page_manager::getPopup(0, true) == host; }), 0) << part;
    }
}

} // namespace
} // namespace vip_ui_test
