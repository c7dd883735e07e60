// The squad preview against the real enemy info popups: the player's own
// formation by uid, and a squad's unit copied when the preview was built,
// which the popup keeps after the squad and the preview are gone.
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace unit_info_test {
namespace {

namespace lib = units_logic::ui::lib;

constexpr uint32_t kZhukov = 301;
constexpr uint32_t kNotOwned = 999;
// The slot frame and the figures.
constexpr const char* kAtlases[] = {"battle_view", "units_presentation", "commanders"};

class SquadPreviewPopups : public UnitInfoTest {
protected:
    void SetUp() override {
        UnitInfoTest::SetUp();
        PopupPage::installToolkitHooks();
        ASSERT_TRUE(Material::loadAtlas("battle_view", "packs/features/battle_view", file::stData));
        ASSERT_TRUE(
            Material::loadAtlas("units_presentation", "packs/features/units_presentation", file::stData));
    }
    void TearDown() override {
        PopupPage::removeToolkitHooks();
        if (app::getInitCount() > 0)
            for (const char* atlas : kAtlases)
                Material::unloadAtlas(atlas);
        UnitInfoTest::TearDown();
    }

    // The preview on the screen, as a page shows it.
    static UIElement* show(UIElement* preview) {
        UIElement::getScreen()->addChild(preview);
        return preview;
    }
    static UIElement* slot(const UIElement* preview, unsigned position) {
        unsigned seen = 0;
        for (UIElement* child = preview->getFirstChild(); child; child = child->getNext())
            if (child->getName() == "Slot" && ++seen == position)
                return child;
        return nullptr;
    }
    // The text of the first element under `elem` bound to `key`.
    static std::string textOf(const UIElement* elem, const char* key) {
        const UIPLocalizable* localized = elem->findProp<UIPLocalizable>();
        if (localized && localized->getKey() == key)
            return elem->findProp<UIPText>()->getText();
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            if (std::string text = textOf(child, key); !text.empty())
                return text;
        return "";
    }
};

TEST_F(SquadPreviewPopups, TheFormationFormShowsThePlayersUnitsAndCommandersByUid) {
    game_test::installCommanderConfigs();
    ASSERT_TRUE(plist::Elem(config::get(16)).getElem("stats").getElem("g_zhukov").isValid());
    const gameAPI::Formation formation({{1, kCommon}, {2, kNotOwned}}, {{4, kZhukov}, {2, kNotOwned}});
    const float scale = 0.8f;
    UIElement* preview = show(lib::previewUnitsSquad(formation, glm::vec2(0.0f), scale, false, false));
    UIElement* card = preview->getChild("CommanderCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPos(), glm::vec2(134.0f, 170.0f) * scale);
    EXPECT_FLOAT_EQ(card->getSize().x, commanders_logic::ui::lib::CARD_SIZE.x * 0.3f * scale);
    EXPECT_EQ(slot(preview, 2)->getChild("preview_unit"), nullptr) << "a uid the player no longer owns";
    UIElement* figures = slot(preview, 1)->getChild("preview_unit");
    ASSERT_NE(figures, nullptr);
    ASSERT_TRUE(test_support::tapElement(preview, figures->getAbsCenter()));
    frames(60);
    auto* popup = dynamic_cast<UnitEnemyInfoPopup*>(topPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getUnitUID(), kCommon);
    popup->closeImmediately();
    preview->destroy();
}

TEST_F(SquadPreviewPopups, TheOpenPopupKeepsTheCopyAfterTheSquadAndThePreviewAreGone) {
    Unit enemy;
    ASSERT_TRUE(enemy.init(Unit::Name::T34, Unit::Tier::Epic, 4, true));
    auto squad = std::make_unique<gameAPI::Squad>();
    squad->set({gameAPI::EquippedUnitWithState(enemy)}, gameAPI::Formation({{5, enemy.getUID()}}, {}), {});
    UIElement* preview = show(lib::previewUnitsSquad(squad.get(), glm::vec2(0.0f), 1.0f, true, false));
    squad->equippedUnits()[0].getUnit().boostLevel(9);

    UIElement* figures = slot(preview, 5)->getChild("preview_unit");
    ASSERT_NE(figures, nullptr);
    ASSERT_TRUE(test_support::tapElement(preview, figures->getAbsCenter()));
    frames(60);
    auto* popup = dynamic_cast<UnitEnemyInfoPopup*>(topPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getUnitUID(), enemy.getUID());
    const UIElement* card = at(popup, "Skin.Paper.UnitCard");
    ASSERT_NE(card, nullptr);
    const std::string level = textOf(card, "IDS_COMMON_LEVEL");
    EXPECT_NE(level.find('4'), std::string::npos) << level;
    EXPECT_EQ(level.find('9'), std::string::npos) << level;

    // The page rebuilds its preview under the open popup.
    preview->destroy();
    squad.reset();
    frames(10);
    popup->close();
    EXPECT_GE(pumpUntil([] { return topPopup() == nullptr; }, 600), 0);
}

} // namespace
} // namespace unit_info_test
