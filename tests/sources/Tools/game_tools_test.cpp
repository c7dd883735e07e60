// Game tools on a started engine: frame lists from materials made by the test,
// splitting, the wide-screen test and the once-per-start memory reading.
#include "sources/Tools/game_tools.h"

#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/platform.h"
#include "tests/sources/Tools/tools_engine.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace game_tools_test {

using test_support::logs;

class GameTools : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        startEngine();
    }
    void TearDown() override {
        for (Material* made : madeFrames)
            made->release();
        ToolsEngine::TearDown();
    }
    // Materials "frame_1" .. "frame_<count>" over the test texture.
    void makeFrames(int count) {
        for (int i = 1; i <= count; ++i) {
            const std::string name = "frame_" + std::to_string(i);
            madeFrames.push_back(Material::create(testMaterial()->getTexture(), name.c_str()));
        }
    }
    // The frame numbers a stored list holds, read back through an animation.
    static std::vector<int> framesOf(int slot) {
        std::vector<int> numbers;
        AnimSprite* sprite = AnimSprite::create(slot, 0);
        if (!sprite)
            return numbers;
        for (int i = 0; i < sprite->getNumFrames(); ++i) {
            sprite->setFrame(i);
            numbers.push_back(std::stoi(sprite->getMaterial()->getName().data() + 6));
        }
        sprite->destroy();
        return numbers;
    }
    std::vector<Material*> madeFrames;
};

TEST_F(GameTools, FrameRunsRiseFallAndPingPong) {
    makeFrames(3);
    struct Case {
        int first, last;
        bool pingPong;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {3, 1, false, {3, 2, 1}},
        {-5, -1, false, {1, 2, 3}},
        {1, 3, true, {1, 2, 3, 2, 1}},
        {2, 2, true, {2}},
    };
    for (const Case& c : cases) {
        const int slot = game_tools::_loadAnimFrames("frame_%d", c.first, c.last, c.pingPong, false);
        ASSERT_GE(slot, 0) << c.first << ".." << c.last;
        EXPECT_EQ(framesOf(slot), c.frames) << c.first << ".." << c.last;
    }
}

TEST_F(GameTools, AMissingFrameEndsTheRunAndIsReportedUnlessOptional) {
    makeFrames(2);
    logs().expectLog("mat || (last < 0 && numFrames > 0)");
    logs().expectLog("Couldn't find material with name 'frame_3'");
    // A last frame that does not exist keeps the frames before it.
    EXPECT_EQ(framesOf(game_tools::_loadAnimFrames("frame_%d", 1, 3, false, false)), (std::vector<int>{1, 2}));
    EXPECT_EQ(logs().count("mat || (last < 0 && numFrames > 0)"), 1u);
    // Not even frame 1: nothing is stored.
    EXPECT_EQ(game_tools::_loadAnimFrames("none_%d", -5, -1, false, false), -1);
    EXPECT_EQ(logs().count("mat || (last < 0 && numFrames > 0)"), 2u);
    EXPECT_EQ(game_tools::_loadAnimFrames("none_%d", 1, 4, false, true), -1);
    EXPECT_EQ(logs().count("mat || (last < 0 && numFrames > 0)"), 2u);
}

TEST_F(GameTools, AListStopsAt1024FramesWithAReport) {
    makeFrames(600);
    logs().expectLog("Too many animation frames");
    const int slot = game_tools::_loadAnimFrames("frame_%d", 1, 600, true, false);
    const std::vector<int> frames = framesOf(slot);
    ASSERT_EQ(frames.size(), 1024u);
    EXPECT_EQ(frames[599], 600);
    EXPECT_EQ(frames[600], 599);
    EXPECT_EQ(frames.back(), 600 - 424);
}

TEST_F(GameTools, SplitKeepsInnerEmptyPartsAndTheEmptyRestOnlyWhenAsked) {
    struct Case {
        std::string text, delimiter;
        bool keepEmptyRest;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a,,b", ",", false, {"a", "", "b"}},
        {"a,,b", ",", true, {"a", "", "b"}},
        {"a,", ",", false, {"a"}},
        {"a,", ",", true, {"a", ""}},
        {"", ",", false, {}},
        {"", ",", true, {""}},
        {"one", ",", false, {"one"}},
        {"a::b::", "::", true, {"a", "b", ""}},
        {"a,b", "", false, {"a,b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game_tools::split(c.text, c.delimiter, c.keepEmptyRest), c.parts)
            << "'" << c.text << "' by '" << c.delimiter << "' " << c.keepEmptyRest;
}

TEST_F(GameTools, WideMeansWiderThanSixteenByNine) {
    render::get()->setScreenSize(2048, 1152);
    EXPECT_FALSE(game_tools::isWideScreen());
    render::get()->setScreenSize(2436, 1125);
    EXPECT_TRUE(game_tools::isWideScreen());
    render::get()->setScreenSize(2436, 0);
    EXPECT_FALSE(game_tools::isWideScreen());
}

int gRamReads = 0;
uint64_t fourGigabytesInKiB() {
    ++gRamReads;
    return 4ull << 20;
}
uint64_t noMemory() {
    return 0;
}

TEST_F(GameTools, MemoryIsMeasuredOncePerEngineStart) {
    gRamReads = 0;
    platform::install::getRAMSizeMB(fourGigabytesInKiB);
    EXPECT_EQ(game_tools::getRAMSizeMB(), 4096);
    EXPECT_EQ(game_tools::getRAMSizeMB(), 4096);
    EXPECT_EQ(gRamReads, 1);
    EXPECT_TRUE(logs().contains("RAM size: 4096 MB"));

    app::shutdown();
    test_support::FakePlatform::install();
    startEngine();
    platform::install::getRAMSizeMB(noMemory);
    EXPECT_EQ(game_tools::getRAMSizeMB(), -1);
    EXPECT_TRUE(logs().contains("Fail to get RAM size!"));
}

} // namespace game_tools_test
