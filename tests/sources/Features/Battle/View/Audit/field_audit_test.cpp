// The field audit: why a sprite draws nothing, a figure outside the field, an
// empty background layer, and a battle view's figures walked with each
// finding reported once.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "sources/Features/Battle/View/Audit/field_audit.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/recording_views.h"

#include <string>
#include <vector>

namespace field_audit_test {
namespace {

namespace audit = battle::view::field_audit;
using test_support::logs;
using Name = gameAPI::Unit::Name;

class FieldAudits : public battle_test::BattleScene {
protected:
    void TearDown() override {
        for (Sprite* sprite : mSprites)
            Sprite::destroy(sprite);
        BattleScene::TearDown();
    }
    // A 16 × 8 sprite of a picture of its own, centred on `at`.
    Sprite* sprite(const char* name, glm::vec2 at = {0.0f, 0.0f}) {
        Material* material = Material::get(name);
        if (!material) {
            Texture* texture = Texture::create(TF_RGBA8888, 16, 8, 0u, name);
            material = Material::create(texture, name);
            texture->release();
        }
        Sprite* made = Sprite::create(material, 10);
        made->setPosition(at - made->getSize() * 0.5f);
        mSprites.push_back(made);
        return made;
    }
    std::vector<Sprite*> mSprites;
};

TEST_F(FieldAudits, ASpriteThatShowsNothingOfItsOwnIsToldWhy) {
    EXPECT_EQ(audit::whyDrawsNothing(sprite("audit_plain")), "");
    EXPECT_EQ(audit::whyDrawsNothing(nullptr), "has no sprite");
    Sprite* hidden = sprite("audit_plain");
    hidden->setVisible(false);
    EXPECT_EQ(audit::whyDrawsNothing(hidden), "is hidden");
    Sprite* clear = sprite("audit_plain");
    clear->setAlpha(0.0f);
    EXPECT_EQ(audit::whyDrawsNothing(clear), "is transparent");
    Sprite* flat = sprite("audit_plain");
    flat->setScale({1.0f, 0.0f});
    EXPECT_EQ(audit::whyDrawsNothing(flat), "is of no size");
    Sprite* standIn = sprite("audit_stand_in");
    standIn->getMaterial()->setPlaceholder(true);
    EXPECT_EQ(audit::whyDrawsNothing(standIn), "shows the missing-frame stand-in for 'audit_stand_in'");
}

TEST_F(FieldAudits, OnlyASpriteWhollyBeyondTheFieldAndItsMarginIsOutside) {
    install();
    const audit::Box field = audit::fieldBox();
    ASSERT_LT(field.min.x, field.max.x);
    ASSERT_LT(field.min.y, field.max.y);
    const glm::vec2 centre = (field.min + field.max) * 0.5f;
    const struct {
        glm::vec2 at;
        bool outside;
    } cases[] = {{centre, false},
                 {{field.max.x + 100.0f, centre.y}, false},
                 {{field.max.x + 200.0f, centre.y}, true},
                 {{centre.x, field.min.y - 200.0f}, true}};
    for (const auto& c : cases) {
        const audit::Box box = audit::drawnBox(*sprite("audit_plain", c.at));
        EXPECT_EQ(box.max - box.min, glm::vec2(16.0f, 8.0f));
        EXPECT_EQ(audit::isOutside(box, field, 160.0f), c.outside) << c.at.x << ", " << c.at.y;
    }
}

// A bomb falls from far above its target and a shot fades in as it leaves:
// a projectile is outside only beyond the field's ends or below it.
TEST_F(FieldAudits, AProjectileMayFallFromTheSkyAndFadeInFlight) {
    install();
    const audit::Box field = audit::fieldBox();
    const audit::Box sky = audit::skyOver(field);
    const glm::vec2 centre = (field.min + field.max) * 0.5f;
    const struct {
        glm::vec2 at;
        bool outside;
    } cases[] = {{{centre.x, field.min.y - 800.0f}, false},
                 {{centre.x, field.max.y + 200.0f}, true},
                 {{field.max.x + 200.0f, field.min.y - 800.0f}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(audit::isOutside(audit::drawnBox(*sprite("audit_plain", c.at)), sky, 160.0f), c.outside)
            << c.at.x << ", " << c.at.y;
    Sprite* shot = sprite("audit_plain");
    EXPECT_TRUE(audit::isJudgedInFlight(*shot));
    shot->setAlpha(0.0f);
    EXPECT_FALSE(audit::isJudgedInFlight(*shot));
}

TEST_F(FieldAudits, ALayerIsEmptyWhenNoneOfItsSpritesDraws) {
    EXPECT_TRUE(audit::isEmptyLayer({}));
    Sprite* hidden = sprite("audit_plain");
    hidden->setVisible(false);
    EXPECT_TRUE(audit::isEmptyLayer({hidden}));
    EXPECT_FALSE(audit::isEmptyLayer({hidden, sprite("audit_plain")}));
}

// The bundle's figures draw on the field; one made to draw nothing is reported
// once, however many frames the audit runs.
TEST_F(FieldAudits, ABattleViewsFiguresAreWalkedAndEachFindingReportedOnce) {
    battle_test::TestModeView& view = install();
    view.addSquad(1, Name::T34).onBattleEvent(battle_test::slotPosition(1, 30.0f, 40.0f));
    battle::view::SquadView& infantry = view.addSquad(2, Name::ArmoredTroops, battle::Team::Right);
    infantry.onBattleEvent(battle_test::slotPosition(2, 70.0f, 60.0f));
    step();
    audit::FieldAudit fieldAudit;
    fieldAudit.run(view, "BattlePage");
    EXPECT_EQ(logs().count("ui audit: "), 0u) << testing::PrintToString(logs().texts());

    const battle::view::BattleUnitView* squad = infantry.getRootView();
    ASSERT_TRUE(squad);
    const battle::view::BattleUnitView* figure = squad->getChildren().empty() ? squad : squad->getChildren()[0].get();
    ASSERT_TRUE(figure->getSprite());
    figure->getSprite()->setVisible(false);
    logs().expectLog("ui audit: BattlePage: ");
    fieldAudit.run(view, "BattlePage");
    fieldAudit.run(view, "BattlePage");
    EXPECT_EQ(logs().count("ui audit: BattlePage: "), 1u);
    EXPECT_TRUE(logs().contains((std::string(figure->getDebugName().data()) + " is hidden").c_str()));
}

} // namespace
} // namespace field_audit_test
