// The squad preview on the element tree: its slot and commander layout in
// both tables and under mirroring, the slots' lit stars, the soldier figures
// around their centre, and what a tap on a unit, a commander or an empty slot
// opens or calls.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace units_squad_test {
namespace {

using game_test::material;
using game_test::own;
using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;
namespace lib = units_logic::ui::lib;

struct Shown {
    std::string name;
    UniParam<1024u> param;
};

// The slot frame, the grade stars and the figures.
constexpr const char* kAtlases[] = {"battle_view", "medal_cards", "units_presentation"};

bool flipped(const UIElement* figure) {
    return figure->findProp<UIPImage>()->getSprite()->hasFlag(SPRITE_FLAG_FLIP_X);
}

class SquadPreview : public game_test::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        ui_lib::pages::PageHooks hooks;
        hooks.showPopup = [this](const char* name, const UniParam<1024u>& param) {
            mShown.push_back({name, param});
            return true;
        };
        ui_lib::pages::setPageHooks(std::move(hooks));
    }
    void TearDown() override {
        ui_lib::pages::setPageHooks({});
        if (app::getInitCount() > 0)
            for (const char* atlas : kAtlases)
                Material::unloadAtlas(atlas);
        CardTest::TearDown();
    }

    static std::vector<UIElement*> childrenNamed(const UIElement* parent, const char* name) {
        std::vector<UIElement*> found;
        for (UIElement* child = parent->getFirstChild(); child; child = child->getNext())
            if (child->getName() == name)
                found.push_back(child);
        return found;
    }
    // The commander row: every child that is not a unit slot, in order.
    static std::vector<UIElement*> commanderSlots(const UIElement* preview) {
        std::vector<UIElement*> found;
        for (UIElement* child = preview->getFirstChild(); child; child = child->getNext())
            if (child->getName() != "Slot")
                found.push_back(child);
        return found;
    }
    static std::string numberOf(const UIElement* slot) {
        for (const UIElement* child = slot->getFirstChild(); child; child = child->getNext())
            if (const UIPText* text = child->findProp<UIPText>())
                return text->getText();
        return "-";
    }
    static Unit made(Name name, Tier tier, unsigned level) {
        Unit unit;
        EXPECT_TRUE(unit.init(name, tier, level, true));
        return unit;
    }
    static std::shared_ptr<gameAPI::Commander> commander(gameAPI::Commander::Name name) {
        auto made = std::make_shared<gameAPI::Commander>();
        EXPECT_TRUE(made->init(name, gameAPI::Commander::Tier::Common, 3, true));
        return made;
    }

    std::vector<Shown> mShown;
};

TEST_F(SquadPreview, ANullSquadShowsNumberedSlotsAndEmptyCommanderSlotsInEitherTable) {
    const struct {
        bool compact;
        float scale;
        const SimpleArray<glm::vec2, 8>& table;
        float commanderY;
    } cases[] = {{false, 1.0f, lib::SQUAD_UNIT_POSITIONS.normal, 170.0f},
                 {false, 0.5f, lib::SQUAD_UNIT_POSITIONS.normal, 170.0f},
                 {true, 2.0f, lib::SQUAD_UNIT_POSITIONS.compact, 130.0f}};
    EXPECT_EQ(lib::SQUAD_UNIT_POSITIONS.normal[2], glm::vec2(0.0f, -142.0f));
    EXPECT_EQ(lib::SQUAD_UNIT_POSITIONS.compact[6], glm::vec2(131.0f, 9.0f));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.compact << " " << c.scale);
        const auto preview =
            own(lib::previewUnitsSquad(nullptr, glm::vec2(5.0f, 7.0f), c.scale, false, c.compact));
        EXPECT_EQ(preview->getName(), "UnitsSquad");
        EXPECT_EQ(preview->getPos(), glm::vec2(5.0f, 7.0f));
        const std::vector<UIElement*> slots = childrenNamed(preview.get(), "Slot");
        ASSERT_EQ(slots.size(), 7u);
        for (unsigned i = 0; i < 7; ++i) {
            EXPECT_EQ(numberOf(slots[i]), std::to_string(i + 1));
            EXPECT_EQ(slots[i]->getPos(), c.table[i] * c.scale) << i;
            EXPECT_EQ(slots[i]->getChild("preview_unit"), nullptr);
        }
        const std::vector<UIElement*> commanders = commanderSlots(preview.get());
        ASSERT_EQ(commanders.size(), 4u);
        const float xs[] = {-133.0f, -44.0f, 45.0f, 134.0f};
        const auto crude = own(ui_lib::image::create("icon_card_bkg_crude", glm::vec2(0.0f)));
        for (unsigned i = 0; i < 4; ++i) {
            EXPECT_EQ(material(commanders[i]), "icon_card_bkg_crude");
            EXPECT_EQ(commanders[i]->getPos(), glm::vec2(xs[i], c.commanderY) * c.scale) << i;
            EXPECT_FLOAT_EQ(commanders[i]->getSize().x, crude->getSize().x * 0.28f * c.scale);
        }
    }
}

TEST_F(SquadPreview, AnIndexPastTheTableIsAProgrammingError) {
    EXPECT_EQ(lib::SQUAD_UNIT_POSITIONS.normal.size(), 7u);
    EXPECT_EQ(lib::SQUAD_UNIT_POSITIONS.normal.capacity(), 8u);
    EXPECT_DEATH((void)lib::SQUAD_UNIT_POSITIONS.compact[7], "index < mNumElems");
}

TEST_F(SquadPreview, TheFiguresStandAroundTheirCentreMovedByThePreviewOffset) {
    // The config places the T-34's two soldiers at x 1 and -1.5: centre -0.25.
    const glm::vec2 offset = battle::view::UnitDescription::getPreviewOffset(Name::T34);
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        const auto group = own(lib::previewUnit(Name::T34, glm::vec2(0.0f, 23.0f), mirrored, 1.0f));
        EXPECT_EQ(group->getName(), "preview_unit");
        const std::vector<UIElement*> figures = childrenNamed(group.get(), "Image");
        ASSERT_EQ(figures.size(), 2u);
        const float sign = mirrored ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(figures[0]->getPos().x, sign * (-1.25f + offset.x));
        EXPECT_FLOAT_EQ(figures[0]->getPos().y, 2.0f + offset.y);
        EXPECT_FLOAT_EQ(figures[1]->getPos().x, sign * (1.25f + offset.x));
        for (const UIElement* figure : figures) {
            EXPECT_EQ(material(figure), "preview_t_34");
            EXPECT_EQ(flipped(figure), mirrored);
        }
    }
    // A kind without positions: one figure at the centre, moved by its offset.
    const auto single = own(lib::previewUnit(Name::Kv1, glm::vec2(0.0f), false, 1.0f));
    const std::vector<UIElement*> figures = childrenNamed(single.get(), "Image");
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]->getPos(), battle::view::UnitDescription::getPreviewOffset(Name::Kv1));
}

TEST_F(SquadPreview, ASlotShowsOnlyTheLitStarsOfItsTier) {
    const struct {
        unsigned tier;
        const char* image;
        size_t count;
    } cases[] = {{8, nullptr, 0},
                 {9, "star_level_yellow", 0},
                 {12, "star_level_yellow", 3},
                 {15, "star_level_yellow", 0},
                 {17, "star_level_grade", 2},
                 {23, "star_level_grade", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        const auto slot =
            own(lib::_squadSlot(lib::UnitInfo(Name::Maus, Tier(c.tier), 5), glm::vec2(0.0f), false, 1.0f));
        const UIElement* stars = slot->findChild("Stars");
        if (!c.image) {
            EXPECT_EQ(stars, nullptr);
            continue;
        }
        ASSERT_NE(stars, nullptr);
        const std::vector<UIElement*> lit = childrenNamed(stars, "Image");
        EXPECT_EQ(lit.size(), c.count);
        for (const UIElement* star : lit)
            EXPECT_EQ(material(star), c.image);
    }
    // Level 0 shows no level holder; the empty record no figures either.
    const auto unlevelled =
        own(lib::_squadSlot(lib::UnitInfo(Name::Maus, Tier(12), 0), glm::vec2(0.0f), false, 1.0f));
    EXPECT_EQ(unlevelled->findChild("Stars"), nullptr);
    EXPECT_NE(unlevelled->getChild("preview_unit"), nullptr);
    const auto empty = own(lib::_squadSlot(static_cast<const Unit*>(nullptr), glm::vec2(0.0f), false, 1.0f));
    EXPECT_EQ(empty->getFirstChild(), nullptr);
}

TEST_F(SquadPreview, MirroringNegatesEveryXAndFlipsTheFigures) {
    const Unit tank = made(Name::T34, Tier::Epic, 4);
    gameAPI::Squad squad;
    squad.set({gameAPI::EquippedUnitWithState(tank)}, gameAPI::Formation({{1, tank.getUID()}}, {}), {});
    const auto plain = own(lib::previewUnitsSquad(&squad, glm::vec2(0.0f), 1.0f, false, false));
    const auto mirrored = own(lib::previewUnitsSquad(&squad, glm::vec2(0.0f), 1.0f, true, false));
    const std::vector<UIElement*> plainSlots = childrenNamed(plain.get(), "Slot");
    const std::vector<UIElement*> mirroredSlots = childrenNamed(mirrored.get(), "Slot");
    ASSERT_EQ(mirroredSlots.size(), 7u);
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(mirroredSlots[i]->getPos(),
                  glm::vec2(-plainSlots[i]->getPos().x, plainSlots[i]->getPos().y));
    const UIElement* figure = mirroredSlots[0]->getChild("preview_unit")->getFirstChild();
    EXPECT_TRUE(flipped(figure));
    EXPECT_EQ(numberOf(mirroredSlots[0]), "-") << "a unit's slot shows no number";
}

TEST_F(SquadPreview, ATapOpensTheCopyMadeWhenThePreviewWasBuilt) {
    Unit tank = made(Name::T34, Tier::Epic, 4);
    const auto zhukov = commander(gameAPI::Commander::Name(0));
    gameAPI::Squad squad;
    squad.set({gameAPI::EquippedUnitWithState(tank)},
              gameAPI::Formation({{3, tank.getUID()}}, {{2, zhukov->getUID()}}), {zhukov});
    const float scale = 0.5f;
    const auto preview = own(lib::previewUnitsSquad(&squad, glm::vec2(0.0f), scale, false, false));
    squad.equippedUnits()[0].getUnit().boostLevel(9);

    UIElement* figures = childrenNamed(preview.get(), "Slot")[2]->getChild("preview_unit");
    ASSERT_NE(figures, nullptr);
    ASSERT_TRUE(test_support::tapElement(preview.get(), figures->getAbsCenter()));
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mShown[0].name, "UnitEnemyInfoPopup");
    ASSERT_TRUE(mShown[0].param.holds<std::shared_ptr<Unit>>());
    const std::shared_ptr<Unit> shown = mShown[0].param.getValue<std::shared_ptr<Unit>>();
    EXPECT_EQ(shown->getLevel(), 4u);
    EXPECT_EQ(shown->getUID(), tank.getUID());

    UIElement* card = preview->getChild("CommanderCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPos(), glm::vec2(-44.0f, 170.0f) * scale);
    EXPECT_EQ(card->getZOrder(), 10);
    EXPECT_FLOAT_EQ(card->getSize().x, commanders_logic::ui::lib::CARD_SIZE.x * 0.28f * scale);
    ASSERT_TRUE(test_support::tapElement(preview.get(), card->getAbsCenter()));
    ASSERT_EQ(mShown.size(), 2u);
    EXPECT_EQ(mShown[1].name, "CommanderEnemyInfoPopup");
    ASSERT_TRUE(mShown[1].param.holds<std::shared_ptr<gameAPI::Commander>>());
    EXPECT_EQ(mShown[1].param.getValue<std::shared_ptr<gameAPI::Commander>>(), zhukov);
}

TEST_F(SquadPreview, AnEmptySlotCallsTheCallbackWhenOneIsSet) {
    int calls = 0;
    const auto withCallback = own(lib::previewUnitsSquad(
        nullptr, [&calls] { ++calls; }, glm::vec2(0.0f), 1.0f, false, false));
    UIElement* slot = childrenNamed(withCallback.get(), "Slot")[4];
    EXPECT_TRUE(test_support::tapElement(withCallback.get(), slot->getAbsCenter()));
    EXPECT_EQ(calls, 1);
    UIElement* commanderSlot = commanderSlots(withCallback.get())[3];
    EXPECT_TRUE(test_support::tapElement(withCallback.get(), commanderSlot->getAbsCenter()));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(mShown.empty());

    const auto without = own(lib::previewUnitsSquad(nullptr, glm::vec2(0.0f), 1.0f, false, false));
    EXPECT_FALSE(
        test_support::tapElement(without.get(), childrenNamed(without.get(), "Slot")[4]->getAbsCenter()));
}

} // namespace
} // namespace units_squad_test
