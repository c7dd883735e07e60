// The medal card library's tests: the engine with the game's fonts, the UI
// library, the medal cards' atlas (and the flare's and glow's), the UI effects
// queue, and a medals config of known grades. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace medal_ui_test {

namespace lib = medal_logic::ui::lib;
using gameAPI::Medal;
using gameAPI::Unit;
using Tier = Medal::Tier;

constexpr int kUIEffectsQueue = 12;
constexpr unsigned kMedalsConfig = 62;
// Type 0 is an artillery defence medal; type 2 an artillery attack medal.
constexpr auto kArtaDef = static_cast<Medal::Type>(0);

// Grades per tier: rare 3, epic 3, ascended_plus 6, ascended_plus_1 3.
inline const char* const kMedalsBody =
    "<key>points_for_upgrade</key><dict>"
    "<key>rare</key><array><integer>0</integer><integer>10</integer>"
    "<integer>20</integer><integer>30</integer></array>"
    "<key>epic</key><array><integer>0</integer><integer>10</integer>"
    "<integer>20</integer><integer>30</integer></array>"
    "<key>ascended_plus</key><array><integer>0</integer><integer>10</integer>"
    "<integer>20</integer><integer>30</integer><integer>40</integer>"
    "<integer>50</integer><integer>60</integer></array>"
    "<key>ascended_plus_1</key><array><integer>0</integer><integer>10</integer>"
    "<integer>20</integer><integer>30</integer></array></dict>";

inline void installConfig(unsigned index, const std::string& body) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(config::set(index, root, nullptr));
    game_test::sendConfigsApplied({index});
}

inline void installMedalsConfig(const std::string& body) {
    installConfig(kMedalsConfig, body);
}

class MedalUITest : public game_test::ContextWithFontsTest {
protected:
    void SetUp() override {
        ContextWithFontsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        for (const char* atlas : {"medal_cards", "summon", "warbase_hud", "units_ui"})
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        UIAffectorsWrapper::init(kUIEffectsQueue);
        ASSERT_NO_FATAL_FAILURE(installMedalsConfig(kMedalsBody));
    }
    void TearDown() override {
        for (UIElement* elem : mCards)
            elem->destroy();
        frame();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kUIEffectsQueue);
        ui_lib::pages::setPageHooks({});
        for (const char* atlas : {"units_ui", "warbase_hud", "summon", "medal_cards"})
            Material::unloadAtlas(atlas);
        game_test::stopUILibrary();
        ContextWithFontsTest::TearDown();
    }

    // On screen, destroyed with the fixture.
    UIElement* keep(UIElement* elem) {
        UIElement::getScreen()->addChild(elem);
        mCards.push_back(elem);
        return elem;
    }
    UIElement* card(Medal::Type type, Tier tier, uint32_t grade, bool alwaysShowStars, bool animated,
                    int count, float scale) {
        return keep(lib::card(Medal::Info(type, tier, grade, 0), alwaysShowStars, animated, glm::vec2(0.0f),
                              count, scale));
    }
    static std::string material(const UIElement* elem) {
        const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
        const Material* m = image ? image->getMaterial() : nullptr;
        return m ? m->getName().data() : "";
    }
    // The text rendered last: a card's last text is its count, or else the
    // number of its numbered star.
    static std::string drawnText() {
        std::string out;
        for (uint32_t c : textRenderer::getDrawnCodePoints())
            string_tools::appendUtf8(out, c);
        return out;
    }
    static bool isDark(const UIElement* elem) {
        const glm::vec4& colour = elem->findProp<UIPImage>()->getSprite()->getColor();
        return colour.r == 0.0f && colour.g == 0.0f && colour.b == 0.0f;
    }
    static int hints(const UIElement* card) {
        int count = 0;
        for (const char* name : {"Image", "Class", "Type"})
            if (const UIElement* badge = card->getChild(name); badge && badge->hasProp<UIPHint>())
                ++count;
        return count;
    }

    std::vector<UIElement*> mCards;
};

} // namespace medal_ui_test
