// The promote popup as `vantor` opens it, through the real host and game root
// against the loopback fixture server with an owner whose rare tank stands at
// the end of its tier: the scenario taps the main menu's units button until
// the inventory opens, a finger on that tank's card opens its info popup, a
// finger on the new-tier button opens the promote popup with the tank as
// master, and the frames it draws are saved.
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/metal/png_image.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Context/context.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/units_run_configs.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

namespace units_promote_run {

using run_screens::topPopup;

constexpr uint32_t kMaster = 1;
// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;

struct RunRecord {
    int framesOpen = -1;
    bool tappedCard = false;
    int infoOpenAt = -1;
    bool tappedNewTier = false;
    int promoteOpenAt = -1;
    uint32_t master = 0;
    Rect<float> promoteSkin{};
    std::set<std::string> savedBefore;
    // Frames saved while the promote popup stood open.
    std::vector<std::string> promoteFrames;
    std::string lastScreen;
};
RunRecord gRun;
std::string gFramesDir;

std::set<std::string> savedFrames() {
    return units_run::framesIn(gFramesDir);
}

// Whether some text under the element shows `key`, bound to it or written
// out in the bundle's language.
bool showsKey(const UIElement* elem, const char* key) {
    const std::string written = ui_tools::localize(key);
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
        const auto* bound = child->findProp<UIPLocalizable>();
        const auto* text = child->findProp<UIPText>();
        if ((bound && bound->getKey() == key) ||
            (text && (text->getText() == key || text->getText() == written)) || showsKey(child, key))
            return true;
    }
    return false;
}

// The info popup's button row entry that shows `key`.
UIElement* rowButton(BasePage* popup, const char* key) {
    UIElement* row = popup->getRoot()->getChildByPath("Skin.Buttons");
    for (UIElement* child = row ? row->getFirstChild() : nullptr; child; child = child->getNext())
        if (showsKey(child, key))
            return child;
    return nullptr;
}

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    BasePage* popup = topPopup();
    const std::string top = popup ? popup->getName().c_str() : "";
    gRun.lastScreen = std::string(page ? page->getName().c_str() : "-") + " / " + (popup ? top : "-");
    if (gRun.framesOpen < 0) {
        if (top == "UnitsInventoryPopup")
            gRun.framesOpen = 0;
        return;
    }
    ++gRun.framesOpen;
    if (!gRun.tappedCard && gRun.framesOpen == 2 * kSecond) {
        const auto* inventory = dynamic_cast<units_logic::ui::UnitsInventoryPopup*>(popup);
        if (UIElement* card = inventory ? inventory->findCard(1) : nullptr) {
            test_support::tapOnScreen(card);
            gRun.tappedCard = true;
        }
    } else if (gRun.tappedCard && gRun.infoOpenAt < 0 && top == "UnitInfoPopup") {
        gRun.infoOpenAt = gRun.framesOpen;
    } else if (gRun.infoOpenAt >= 0 && !gRun.tappedNewTier && gRun.framesOpen == gRun.infoOpenAt + kSecond) {
        // Once its opening has ended and it takes touches.
        if (UIElement* button = rowButton(popup, "IDS_UNITS_INFO_NEW_TIER")) {
            test_support::tapOnScreen(button);
            gRun.tappedNewTier = true;
        }
    } else if (gRun.tappedNewTier && gRun.promoteOpenAt < 0 &&
               top == units_logic::ui::PromotePopup::getPageName()) {
        gRun.promoteOpenAt = gRun.framesOpen;
        gRun.savedBefore = savedFrames();
    } else if (gRun.promoteOpenAt >= 0 && gRun.framesOpen == gRun.promoteOpenAt + 2 * kSecond) {
        if (auto* promote = dynamic_cast<units_logic::ui::PromotePopup*>(popup)) {
            gRun.master = promote->getMasterUID();
            if (UIElement* skin = promote->getRoot()->getChildByPath("Screen.Skin"))
                gRun.promoteSkin = skin->getScreenRect();
        }
        for (const std::string& file : savedFrames())
            if (!gRun.savedBefore.count(file))
                gRun.promoteFrames.push_back(file);
        std::raise(SIGTERM);
    } else if (gRun.framesOpen == 40 * kSecond) {
        std::raise(SIGTERM);
    }
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

// The units configs, with rare units rising on two donors.
nlohmann::json promoteConfigs() {
    nlohmann::json served = units_run::unitConfigs();
    const std::string text = units_run::fixtureConfig("units_summon");
    plist::Elem summon(plist::loadFromMemory(text.data(), unsigned(text.size())));
    summon.removeElem("units_fuse_settings");
    plist::Elem rare = summon.addDict("units_fuse_settings").addDict("rare");
    rare.addString("tier", "rare");
    rare.addInt("count", 2);
    served["units_summon"] = units_run::encodedConfig(summon);
    summon.destroy();
    return served;
}

using UnitsPromoteRun = game_run::RootRun;

TEST_F(UnitsPromoteRun, TheNewTierButtonOfAUnitAtTheEndOfItsTierOpensThePromotePopupWithIt) {
    gRun = RunRecord();
    gFramesDir = options.screenshotsDir;
    options.screenshotEvery = kSecond / 2;
    units_run::expectUnitsOwnerLogs();
    ASSERT_TRUE(server.scenario("units_promote_run.textproto"));
    ASSERT_TRUE(server.enterConfigs(promoteConfigs()));
    units_run::writeUnitsButtonTaps(options.touchesFile, limitSeconds());
    EXPECT_EQ(run(kGameHooks), 0);

    ASSERT_GE(gRun.framesOpen, 0) << "the inventory never opened; on screen: " << gRun.lastScreen;
    ASSERT_TRUE(gRun.tappedCard);
    ASSERT_TRUE(gRun.tappedNewTier) << "no new-tier button; on screen: " << gRun.lastScreen;
    ASSERT_GE(gRun.promoteOpenAt, 0) << "the button opened no promote popup; on screen: " << gRun.lastScreen;
    EXPECT_EQ(gRun.master, kMaster);
    ASSERT_FALSE(gRun.promoteFrames.empty()) << "no frame saved while the promote popup showed";
    png_io::Image frame;
    ASSERT_TRUE(png_io::read(gRun.promoteFrames.back(), frame));
    ASSERT_GT(gRun.promoteSkin.w, 0.0f);
    EXPECT_GE(units_run::coloursIn(frame, gRun.promoteSkin), 8u);
}

} // namespace units_promote_run
