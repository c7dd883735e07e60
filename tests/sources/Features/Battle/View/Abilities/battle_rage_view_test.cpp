// The battle rage view on a battle scene: the streak row each last hit
// shows, its sound and badge count, the hits that count without showing,
// the announcement's element tree handed to the squad's UI, and its fades
// and pops on the UI affectors' queue.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/materials_auto_loader.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"
#include "sources/Features/Battle/View/Abilities/BattleRageView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Battle/View/Abilities/ability_scene.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/ui_dump.h"

#include <memory>
#include <string>
#include <vector>

namespace battle_rage_view_test {
namespace {

using battle::BattleEvent;
using battle::view::AbilityView;
using gameAPI::AbilityType;
using test_support::logs;
using Name = gameAPI::Unit::Name;

class RageView : public ability_views_test::AbilityScene {
protected:
    void SetUp() override {
        AbilityScene::SetUp();
        ASSERT_TRUE(localization::setLanguage(localization::kEnglish, true));
        rage = AbilityView::create(AbilityType::BattleRage, 1);
        ASSERT_NE(rage, nullptr);
    }
    void TearDown() override {
        rage.reset();
        AbilityScene::TearDown();
    }

    void lastHit(int uid) {
        BattleEvent event(BattleEvent::AbilityBattleRage, 0, 1, 0.0f);
        event.set<int32_t>(16, uid);
        rage->onBattleEvent(event);
    }
    // The announcement the squad shows: each replaces the one before.
    static std::vector<UIElement*> announcements(const battle::view::SquadView& squad) {
        std::vector<UIElement*> out;
        const UIElement* root = squad.getSquadUI()->getRoot();
        const UIElement* container = root ? root->getChild("TankLandingContainer") : nullptr;
        for (UIElement* root = container ? container->getFirstChild() : nullptr; root; root = root->getNext())
            out.push_back(root);
        return out;
    }
    static std::string textOf(const UIElement* element) {
        const UIPText* text = element ? element->findProp<UIPText>() : nullptr;
        return text ? text->getText() : "";
    }

    std::unique_ptr<AbilityView> rage;
};

TEST_F(RageView, EachShownHitTakesTheNextStreakRowUpToAnnihilationAndCountsOnItsBadge) {
    battle::view::SquadView& squad = field->addSquad(4, Name::T34);
    EXPECT_EQ(rage->getAbilityType(), AbilityType::BattleRage);
    const struct Row {
        const char* title;
        const char* sound;
    } rows[] = {{"First blood!", "Ability_First_Blood"},   {"Double kill!", "Ability_Double_Kill"},
                {"Triple kill!", "Ability_Triple_Kill"},   {"Quad kill!", "Ability_Quad_Kill"},
                {"Penta kill!", "Ability_Penta_Kill"},     {"Rampage!", "Ability_Rampage"},
                {"Annihilation!", "Ability_Annihilation"}, {"Annihilation!", "Ability_Annihilation"}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        lastHit(4);
        const std::vector<UIElement*> shown = announcements(squad);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(textOf(shown.back()->getChild("title")), rows[i].title);
        EXPECT_EQ(sounds(), std::vector<std::string>{rows[i].sound});
        const UIElement* badge = shown.back()->getChild("badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(textOf(badge->getChild("count")), "x" + std::to_string(i + 1));
    }
}

TEST_F(RageView, TheFirstTitlePopsFromOneAndAHalfAndLaterOnesFromOnePointTwo) {
    battle::view::SquadView& squad = field->addSquad(4, Name::T34);
    for (const float pop : {1.5f, 1.2f}) {
        SCOPED_TRACE(pop);
        lastHit(4);
        const std::vector<UIElement*> shown = announcements(squad);
        ASSERT_EQ(shown.size(), 1u);
        const glm::vec2 popped = shown[0]->getChild("title")->getSize();
        runBattle(0.4f);
        EXPECT_NEAR(popped.x / shown[0]->getChild("title")->getSize().x, pop, 1e-3f);
    }
}

TEST_F(RageView, HitsOnADeadOrUnknownSquadCountWithoutShowing) {
    battle::view::SquadView& squad = field->addSquad(4, Name::T34);
    battle::view::SquadView& dead = field->addSquad(5, Name::T34);
    BattleEvent death(BattleEvent::UnitHealth, 5, 5, 1.0f);
    death.set<uint8_t>(21, 1);
    dead.onBattleEvent(death);
    ASSERT_TRUE(dead.isDead());
    sounds();
    logs().expectLog("targetSquadView");
    lastHit(9);
    EXPECT_EQ(logs().count("targetSquadView"), 1u);
    lastHit(5);
    EXPECT_TRUE(announcements(dead).empty());
    EXPECT_TRUE(sounds().empty());

    lastHit(4);
    const std::vector<UIElement*> shown = announcements(squad);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(shown[0]->getChild("title")), "Triple kill!");
    EXPECT_EQ(textOf(shown[0]->getChild("badge")->getChild("count")), "x3");
    EXPECT_EQ(sounds(), std::vector<std::string>{"Ability_Triple_Kill"});
}

TEST_F(RageView, TheAnnouncementsTreeFadesItsTitleStrokeAndGlowAndKeepsItsBadge) {
    battle::view::SquadView& squad = field->addSquad(4, Name::T34);
    ui_tools::setNewElemFlag(true);
    lastHit(4);
    EXPECT_TRUE(ui_tools::getNewElemFlag()) << "the UI-wide flag is put back";
    ui_tools::setNewElemFlag(false);
    const std::vector<UIElement*> shown = announcements(squad);
    ASSERT_EQ(shown.size(), 1u);
    const UIElement* root = shown[0];
    // Under the left squad's root, draw order 9004, below the screen.
    const std::string path = "screen.SquadUIRoot.TankLandingContainer.o";
    const std::string where = " align=4 anchor=4 z=0/9024 visible";
    EXPECT_EQ(ui_test::dump(root),
              path + " size=(0,0) pos=(0,0) align=4 anchor=4 z=20/9024 visible\n" + //
                  "  " + path + ".stroke size=(0,0) pos=(0,-50)" + where + " props=17\n" + "  " + path +
                  ".title size=(250.5,45) pos=(0,-60)" + where +
                  " alpha=0/1 text{Tahoma-Bold 25 #FFFFFFFF area=(400,100)} props=1\n" + //
                  "  " + path + ".glow size=(285.5,145.5) pos=(0,-55)" + where +
                  " alpha=0/1 image{glow} props=0\n" + //
                  "  " + path + ".badge size=(48,48) pos=(0,30)" + where + " image{finishing_bkg} props=0\n" +
                  "    " + path + ".badge.skull size=(48,48) pos=(-10,0)" + where +
                  " image{finishing_skull} props=0\n" + //
                  "    " + path + ".badge.count size=(25,23) pos=(10,0)" + where +
                  " text{Tahoma-Bold 19 #FFFFFFFF area=(48,48)} props=1\n");

    const AnimSprite* stroke = root->getChild("stroke")->findProp<UIPImageAnim>()->getAnimSprite();
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(std::string(stroke->getMaterial()->getName().data()).rfind("paintstroke_anim_", 0), 0u);
    const Sprite* glow = root->getChild("glow")->findProp<UIPImage>()->getSprite();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glm::vec3(glow->getColor()), glm::vec3(1.0f, float(0x4D) / 255.0f, 0.0f));
    EXPECT_EQ(glow->getBlendMode(), int(BM_ADDITIVE));

    // Alphas of stroke, title and glow, and the badge's scale, at sampled
    // moments (ease-in: 1 - cos(t·π/2) of each range's progress t).
    const auto alphaOf = [root](const char* name) { return root->getChild(name)->getAlpha(); };
    const float badgeWidth = root->getChild("badge")->getSize().x;
    const struct Sample {
        float at, stroke, title, glow, badgeScale;
    } samples[] = {
        {0.15f, 1.0f, 0.2929f, 0.0f, 1.0f}, {0.31f, 1.0f, 1.0f, 0.5f, 1.0f},
        {0.5f, 1.0f, 1.0f, 0.4877f, 1.2f},  {0.8f, 1.0f, 1.0f, 0.3536f, 1.0f},
        {1.3f, 1.0f, 1.0f, 0.0f, 1.0f},     {1.75f, 0.7071f, 0.7071f, 0.0f, 1.0f},
        {2.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    };
    float now = 0.0f;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.at);
        runBattle(sample.at - now);
        now = sample.at;
        EXPECT_NEAR(alphaOf("stroke"), sample.stroke, 0.03f);
        EXPECT_NEAR(alphaOf("title"), sample.title, 0.03f);
        EXPECT_NEAR(alphaOf("glow"), sample.glow, 0.03f);
        EXPECT_NEAR(root->getChild("badge")->getSize().x / badgeWidth, sample.badgeScale, 0.03f);
        EXPECT_EQ(alphaOf("badge"), 1.0f) << "the badge stays";
    }
}

TEST_F(RageView, WithoutAStrokeVariantNothingIsShown) {
    battle::view::SquadView& squad = field->addSquad(4, Name::T34);
    // No atlas to load the stroke's pictures from.
    materials_auto_loader::shutdown();
    materials_auto_loader::init(nullptr, 0);
    logs().expectLog("mat || (last < 0 && numFrames > 0)");
    logs().expectLog("Invalid anim!");
    lastHit(4);
    EXPECT_EQ(logs().count("Invalid anim!"), 1u);
    EXPECT_TRUE(announcements(squad).empty());
    EXPECT_TRUE(sounds().empty());
}

} // namespace
} // namespace battle_rage_view_test
