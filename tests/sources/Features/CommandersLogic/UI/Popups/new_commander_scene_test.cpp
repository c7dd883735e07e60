// The new-commander popup shown by the page engine: the shared scene takes
// its colours and recruit voice from the commander's tier and specialization.
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace new_commander_scene_test {
namespace {

using commanders_logic::ui::NewCommanderPopup;
using gameAPI::Commander;
namespace lib = commanders_logic::ui::lib;

class NewCommanderScene : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        commanders_logic::ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installCommanderConfigs());
        gameAPI::Unit::initSystem(100);
        Commander::initSystem(500);
        ASSERT_TRUE(Material::loadAtlas("commanders", "packs/features/commanders", file::stData));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        Material::unloadAtlas("commanders");
        PageEngine::TearDown();
    }
};

TEST_F(NewCommanderScene, TheTierSetsTheSceneColourAndTheRecruitVoice) {
    // A tank commander: its rarity's line only.
    const struct {
        int tier;
        uint32_t colour;
        std::vector<std::string> voices;
    } cases[] = {
        {0, 0xFF00B068u, {"event:/Recruit/Recruit_Tank_Common"}},
        {3, 0xFFF095FFu, {"event:/Recruit/Recruit_Tank_Epic"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        const size_t before = playedCount();
        const lib::CommanderInfo info(Commander::Name::GZhukov, Commander::Tier(c.tier), 5);
        ASSERT_TRUE(PopupPage::show(NewCommanderPopup::getPageName(),
                                    Page::Params(NewCommanderPopup::PopupParam{info, {0.0f, 0.0f}, 0.5f}),
                                    nullptr));
        run(1);
        NewCommanderPopup* popup = topPopup<NewCommanderPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getRarityColor(), c.colour);
        // Past the two seconds after which infantry would hear its nation.
        run(150);
        std::vector<std::string> voices;
        for (const std::string& path : played(before))
            if (path.rfind("event:/Recruit/Recruit_Tank_", 0) == 0)
                voices.push_back(path);
        EXPECT_EQ(voices, c.voices);
        popup->closeImmediately();
        run(2);
    }
}

} // namespace
} // namespace new_commander_scene_test
