// Ribbon widths, the wreath's rays colour, the step and fade-out helpers, the
// request-error toasts, and the entries the campaign opens.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"

namespace ui_library_ribbons_test {

using ui_tools::OpenedByCampaignCategory;
using ui_tools::OpenedByCampaignParam;

class UILibraryRibbons : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        // The wreath is the summon screens' image.
        for (const char* file : {"packs/features/summon/summon.png", "packs/features/summon/summon.plist"})
            data.copy(test_support::sourceDir() + "/data/" + file, file);
        ASSERT_TRUE(Material::loadAtlas("summon", "packs/features/summon", file::stData));
        ui_lib::init();
    }
    void TearDown() override {
        if (app::getInitCount() > 0)
            Material::unloadAtlas("summon");
        UILibraryEngine::TearDown();
    }
};

TEST_F(UILibraryRibbons, RibbonsGrowWithTheirTitleAboveTheirMinimum) {
    const struct {
        float width;
        float plain, torn;
    } cases[] = {{200.0f, 400.0f, 500.0f}, {300.0f, 300.0f, 500.0f}, {700.0f, 700.0f, 700.0f}};
    for (const auto& c : cases) {
        UIElement* plain = ui_lib::ribbon::create({0.0f, 0.0f}, c.width);
        UIElement* torn = ui_lib::ribbon::createTorn({0.0f, 0.0f}, c.width);
        EXPECT_EQ(plain->getSize(), glm::vec2(std::max(c.plain, 400.0f), 94.0f)) << c.width;
        EXPECT_EQ(torn->getSize().x, c.torn) << c.width;
        plain->destroy();
        torn->destroy();
    }
    // A titled ribbon is 140 wider than its text, 60 more with stars.
    UIElement* titled = ui_lib::title::createWithStars("A rather long ribbon title here", true, {0.0f, 0.0f});
    const float text = titled->getChild("Text")->getSize().x;
    EXPECT_EQ(titled->getSize().x, std::max(text + 200.0f, 400.0f));
    EXPECT_NE(titled->getChild("Text")->getChild("LeftStar"), nullptr);
    titled->destroy();
    UIElement* torn = ui_lib::ribbon::createWithText("Short", false, {0.0f, 0.0f});
    EXPECT_EQ(torn->getSize().x, 500.0f);
    torn->destroy();
}

TEST_F(UILibraryRibbons, WreathRaysSitBehindAtTwiceTheScale) {
    UIElement* wreath = ui_lib::wreath::create({0.0f, 0.0f}, 0xFF112233u, true, 0, 0.5f);
    UIElement* rays = wreath->getChild("Image");
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->getZOrder(), -1);
    EXPECT_EQ(rays->getSize(), glm::vec2(128.0f, 128.0f));
    EXPECT_EQ(wreath->getSize(), glm::vec2(64.0f, 64.0f));
    wreath->destroy();
    UIElement* plain = ui_lib::wreath::create({0.0f, 0.0f}, 0xFF112233u, false, 0, 1.0f);
    EXPECT_EQ(plain->getChild("Image"), nullptr);
    plain->destroy();
}

TEST_F(UILibraryRibbons, ApproachStepsWithoutPassingTheTarget) {
    const struct {
        float current, target, step, next;
    } cases[] = {{0, 10, -3, 3}, {9, 10, 3, 10}, {10, 10, 5, 10}, {10, 0, 4, 6}, {1, 0, -4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ui_lib::approach(c.current, c.target, c.step), c.next) << c.current << " to " << c.target;
}

TEST_F(UILibraryRibbons, RequestErrorsOfKnownKindsToast) {
    InGameNotification* toasts = InGameNotification::get();
    ASSERT_NE(toasts, nullptr);
    // Toasts wait for a page to show on.
    Page page;
    PageStateEvent shown{&page, 0};
    event::send<game_event::Id::PageState>(&shown);
    const auto last = [toasts]() -> std::string {
        if (!toasts->getQueue().empty())
            return toasts->getQueue().back().text.data();
        return toasts->getState() == InGameNotification::Idle ? "" : toasts->getCurrentItem().text.data();
    };
    ui_lib::notifyRequestError(0);
    ui_lib::notifyRequestError(3);
    EXPECT_EQ(last(), "");
    ui_lib::notifyRequestError(1);
    EXPECT_EQ(last(), ui_tools::localize("IDS_SHOPS_IS_BUSY"));
    ui_lib::notifyRequestError(2);
    EXPECT_EQ(last(), ui_tools::localize("IDS_APP_BAD_CONNECTION_TEXT"));
}

TEST_F(UILibraryRibbons, AFadeOutEndsWithItsElementOrDestroysItAtOnce) {
    // Without a free wrapper the element goes at once.
    UIElement* alone = ui_lib::image::create("icon_wreath", {0.0f, 0.0f});
    EXPECT_FALSE(ui_lib::fadeOut(alone, 1.0f, 0.5f));
    EXPECT_TRUE(alone->isDeleted());
    UIElement::_deleteQueued();

    UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
    UIElement* glow = ui_lib::image::create("Glow", "icon_wreath", {0.0f, 0.0f});
    UIElement::getScreen()->addChild(glow);
    ASSERT_TRUE(ui_lib::fadeOut(glow, 0.8f, 0.5f));
    float elapsed = 0.0f;
    for (; elapsed < 0.25f; elapsed += frames.step())
        frames.frame();
    EXPECT_GT(glow->getFadeAlpha(), 0.0f);
    EXPECT_LT(glow->getFadeAlpha(), 0.8f);
    for (; elapsed < 1.0f; elapsed += frames.step())
        frames.frame();
    EXPECT_EQ(UIElement::getScreen()->getChild("Glow"), nullptr);
    UIAffectorsWrapper::shutdown();
}

TEST_F(UILibraryRibbons, CampaignOpenedEntries) {
    // Without a setting the entry is open (and nothing is kept).
    EXPECT_TRUE(ui_tools::getOpenedByCampaign(52, OpenedByCampaignParam::NewbieTournament,
                                              OpenedByCampaignCategory::EventsButtons));
    EXPECT_EQ(
        ui_tools::getOpenedByCampaignIndex(52, OpenedByCampaignParam(3), OpenedByCampaignCategory(1)) -
            ui_tools::getOpenedByCampaignIndex(52, OpenedByCampaignParam(3), OpenedByCampaignCategory(0)),
        2201u);
    EXPECT_EQ(ui_tools::toOpenedByCampaignParam(8), OpenedByCampaignParam::NewbieTournament);
    EXPECT_EQ(ui_tools::toOpenedByCampaignParam(9), OpenedByCampaignParam::NewbieTournament);
    EXPECT_EQ(ui_tools::toOpenedByCampaignParam(0), OpenedByCampaignParam::MilitaryTraining);
    EXPECT_EQ(ui_tools::toOpenedByCampaignParam(11), OpenedByCampaignParam::Num);
    EXPECT_STREQ(ui_tools::getOpenedByCampaignParamName(OpenedByCampaignParam(30)),
                 "hide_button_before_mission_vip");
}

} // namespace ui_library_ribbons_test
