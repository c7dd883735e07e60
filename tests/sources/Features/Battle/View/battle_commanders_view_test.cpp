// The commanders' fade: the "Fade" element over the whole screen at any
// zoom, its fade in and out around an order's pause, the lit holes over the
// targets, and what it leaves alone at speed, when invisible, with an empty
// wrapper pool and without a battlefield.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Battle/View/BattleCommandersView.h"
#include "sources/Tools/UI/props/UIPHoledScreenFade.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/line_battlefield.h"

#include <glm/vec3.hpp>

#include <memory>

namespace commanders_view_test {
namespace {

using battle::view::BattleCommandersView;
using Points = battle::proxy::BattlefieldTranslator::Points;
namespace params = battle::view::params;

// A battlefield whose speed setting the test sets.
class PacedBattlefield : public battle_test::LineBattlefield {
public:
    float speed = 1.0f;
    float getSpeedSetting() const override { return speed; }
};

class CommandersViews : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        view = &install();
        battlefield = new PacedBattlefield();
        battle::api::Battlefield::setDefaultInstance(battlefield);
        commanders = std::make_unique<BattleCommandersView>(UIElement::getScreen(), view);
    }
    void TearDown() override {
        commanders.reset();
        if (battle::api::Battlefield::findDefaultInstance())
            battle::api::Battlefield::destroyDefaultInstance();
        BattleScene::TearDown();
    }
    UIElement* fade() const { return commanders->getFade(); }
    UIPHoledScreenFade* holed() const { return fade()->findProp<UIPHoledScreenFade>(); }
    static Points points(std::initializer_list<glm::vec2> positions) {
        Points list;
        for (const glm::vec2& p : positions)
            list.add({p.x, p.y});
        return list;
    }
    std::vector<glm::vec2> holeCentres() const {
        std::vector<glm::vec2> centres;
        for (const auto& [id, sprite] : holed()->getHoles())
            centres.push_back(sprite->getPosition() + sprite->getSize() * 0.5f);
        return centres;
    }
    // Steps the default UI queue for `seconds`.
    static void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.025f)
            step(0.025f);
    }

    battle_test::TestModeView* view = nullptr;
    PacedBattlefield* battlefield = nullptr;
    std::unique_ptr<BattleCommandersView> commanders;
};

TEST_F(CommandersViews, TheFadeIsABlackInvisibleElementOverTheScreenAtAnyZoom) {
    ASSERT_NE(fade(), nullptr);
    EXPECT_EQ(UIElement::getScreen()->getChild("Fade"), fade());
    EXPECT_EQ(fade()->getGlobalZOrder(), 10000);
    EXPECT_EQ(fade()->getAlpha(), 0.0f);
    ASSERT_NE(holed(), nullptr);
    const UIPImage* image = fade()->findProp<UIPImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getMaterial(), holed()->getFinalMaterial());
    ASSERT_NE(image->getSprite(), nullptr);
    EXPECT_EQ(glm::vec3(image->getSprite()->getColor()), glm::vec3(0.0f)) << "black";
    EXPECT_EQ(fade()->getSize(), render::get()->getScreenSize() / view->getScale());
    // A resize takes the new screen at the field's current zoom.
    render::get()->setScreenSize(2048, 768);
    EXPECT_EQ(fade()->getSize(), render::get()->getScreenSize() / view->getScale());
}

TEST_F(CommandersViews, AFadeLeftInItsParentAfterBothViewsWentKeepsItsSizeOnAResize) {
    UIElement* left = fade();
    const glm::vec2 size = left->getSize();
    commanders.reset();
    battle::view::destroyBattlefieldView();
    render::get()->setScreenSize(1600, 900);
    EXPECT_EQ(left->getSize(), size);
}

TEST_F(CommandersViews, APauseDarkensWithHolesOverItsTargetsAndTheResumeLightsAgain) {
    const glm::vec2 half = render::get()->getScreenSize() * 0.5f;
    commanders->onSetPausedByOrder(true, 3.0f, points({{50.0f, 20.0f}, {150.0f, 80.0f}}));
    EXPECT_EQ(holeCentres(), (std::vector<glm::vec2>{half + params::toView({50.0f, 20.0f}),
                                                     half + params::toView({150.0f, 80.0f})}));
    for (const auto& [id, sprite] : holed()->getHoles())
        EXPECT_EQ(sprite->getSize(), glm::vec2(260.0f, 130.0f));
    run(0.1f);
    EXPECT_NEAR(fade()->getAlpha(), 0.3f, 0.02f) << "linear over 0.2 s";
    run(0.2f);
    EXPECT_FLOAT_EQ(fade()->getAlpha(), 0.6f);

    commanders->onSetPausedByOrder(false, 0.0f, points({}));
    run(0.3f);
    EXPECT_FLOAT_EQ(fade()->getAlpha(), 0.0f);
    EXPECT_EQ(holed()->getHoles().size(), 2u) << "the next pause replaces them";

    Points sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.add({float(10 * i), 50.0f});
    commanders->onSetPausedByOrder(true, 3.0f, sixteen);
    EXPECT_EQ(holed()->getHoles().size(), 16u);
    commanders->onSetPausedByOrder(true, 3.0f, points({}));
    EXPECT_TRUE(holed()->getHoles().empty()) << "no targets: the whole screen darkens";
    run(0.3f);
    EXPECT_FLOAT_EQ(fade()->getAlpha(), 0.6f);
}

TEST_F(CommandersViews, AResumeMidFadeFadesOutFromTheAlphaReachedAndANewPauseStartsAtZero) {
    commanders->onSetPausedByOrder(true, 3.0f, points({{50.0f, 50.0f}}));
    run(0.1f);
    const float reached = fade()->getAlpha();
    ASSERT_GT(reached, 0.1f);
    commanders->onSetPausedByOrder(false, 0.0f, points({}));
    step(0.025f);
    EXPECT_LT(fade()->getAlpha(), reached);
    EXPECT_GT(fade()->getAlpha(), 0.0f);
    commanders->onSetPausedByOrder(true, 3.0f, points({}));
    step(0.0f);
    EXPECT_LT(fade()->getAlpha(), 0.05f);
}

TEST_F(CommandersViews, WhatIsLeftAlone) {
    const unsigned free = UIAffectorsWrapper::getNumFree();
    commanders->onSetPausedByOrder(false, 0.0f, points({}));
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), free) << "a resume at alpha 0 starts no affector";

    commanders->onSetPausedByOrder(true, 3.0f, points({{50.0f, 50.0f}}));
    run(0.3f);
    battlefield->speed = 2.0f;
    commanders->onSetPausedByOrder(true, 3.0f, points({{10.0f, 10.0f}, {20.0f, 20.0f}}));
    run(0.3f);
    EXPECT_EQ(holed()->getHoles().size(), 1u) << "an accelerated battle shows no fade";
    EXPECT_FLOAT_EQ(fade()->getAlpha(), 0.6f);
    battlefield->speed = 1.0f;

    // Without a battlefield at teardown a pause changes nothing.
    battle::api::Battlefield::destroyDefaultInstance();
    commanders->onSetPausedByOrder(true, 3.0f, points({}));
    EXPECT_EQ(holed()->getHoles().size(), 1u);
}

TEST_F(CommandersViews, WithNoWrapperLeftAPauseSetsItsHolesAndKeepsTheAlpha) {
    std::vector<UIElement*> holders;
    std::vector<UIAffectorsWrapper*> taken;
    for (unsigned i = 0; i <= UIAffectorsWrapper::kPoolSize; ++i) {
        holders.push_back(UIElement::create("Holder", false));
        UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(holders.back(), -1);
        if (!wrapper)
            break;
        taken.push_back(wrapper);
    }
    ASSERT_EQ(UIAffectorsWrapper::create(fade(), -1), nullptr);

    commanders->onSetPausedByOrder(true, 3.0f, points({{50.0f, 20.0f}, {150.0f, 80.0f}}));
    EXPECT_EQ(holed()->getHoles().size(), 2u);
    for (UIAffectorsWrapper*& wrapper : taken)
        UIAffectorsWrapper::destroy(wrapper);
    for (UIElement* holder : holders)
        UIElement::destroyElement(holder);
    run(0.3f);
    EXPECT_EQ(fade()->getAlpha(), 0.0f);
}

} // namespace
} // namespace commanders_view_test
