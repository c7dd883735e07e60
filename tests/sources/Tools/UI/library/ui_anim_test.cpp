// The shared frame animations: one frame set per animation while any page
// uses it, its atlases loaded from the bundle, and what a missing first frame
// does.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "sources/Tools/UI/ui_anim.h"
#include "sources/Tools/game_tools.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

namespace ui_anim_test {

using test_support::checkReport;
using test_support::logs;

class FrameAnims : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        for (const char* atlas : {"faction_fire_anim_0", "dust_wave_anim_0", "dust_wave_anim_1", "big_explosion_anim_0"})
            for (const char* ext : {".png", ".plist"})
                data.copy(test_support::sourceDir() + "/data/textures/" + atlas + ext,
                          std::string("textures/") + atlas + ext);
    }
    static int frameCount(int animId) {
        AnimSprite* sprite = AnimSprite::create(animId, 0);
        const int count = sprite ? sprite->getNumFrames() : 0;
        Sprite::destroy(sprite);
        return count;
    }
    static bool loaded(const char* atlas) { return Texture::find(atlas) != nullptr; }
};

TEST_F(FrameAnims, UsersShareOneFrameSetAndTheLastReleasesTheAtlases) {
    const int first = ui_anim::load(ui_anim::FactionFire);
    ASSERT_GE(first, 0);
    EXPECT_EQ(ui_anim::load(ui_anim::FactionFire), first);
    EXPECT_EQ(frameCount(first), 6);
    ui_anim::unload(first);
    EXPECT_TRUE(loaded("faction_fire_anim_0"));
    ui_anim::unload(first);
    EXPECT_FALSE(loaded("faction_fire_anim_0"));
    // Once more finds no animation of that id.
    ui_anim::unload(first);
    EXPECT_FALSE(loaded("faction_fire_anim_0"));
}

TEST_F(FrameAnims, AnAnimationMaySpanAtlases) {
    const int dust = ui_anim::load(ui_anim::DustWave);
    const int boom = ui_anim::load(ui_anim::BigExplosion);
    EXPECT_EQ(frameCount(dust), 8);
    EXPECT_EQ(frameCount(boom), 4);
    EXPECT_NE(dust, boom);
    ui_anim::unload(dust);
    EXPECT_FALSE(loaded("dust_wave_anim_0"));
    EXPECT_FALSE(loaded("dust_wave_anim_1"));
    EXPECT_TRUE(loaded("big_explosion_anim_0"));
    ui_anim::unload(boom);
}

TEST_F(FrameAnims, APatternWithoutFrameZeroFailsAndUnloadsItsAtlases) {
    // An explosion atlas whose frames start at 1.
    for (const char* ext : {".png", ".plist"}) {
        const std::string file = std::string("textures/big_explosion_anim_0") + ext;
        std::filesystem::remove(data.path() + "/" + file);
        data.copy(test_support::sourceDir() + "/tests/fixtures/ui_anim/big_explosion_anim_0" + ext, file);
    }
    logs().expectLog(checkReport("mat || (last < 0 && numFrames > 0)"));
    logs().expectLog(checkReport("animId >= 0"));
    EXPECT_LT(ui_anim::load(ui_anim::BigExplosion), 0);
    EXPECT_FALSE(loaded("big_explosion_anim_0"));
    // Not loaded, so the next use tries again.
    EXPECT_LT(ui_anim::load(ui_anim::BigExplosion), 0);
    EXPECT_EQ(logs().count(checkReport("animId >= 0")), 2u);

    logs().expectLog(checkReport("!\"Invalid \" \"AnimType\" \" enum value!!!\""));
    EXPECT_EQ(ui_anim::load(ui_anim::Num), -1);
}

TEST_F(FrameAnims, FrameRunsGoUpOrDownAndPingPongBack) {
    ASSERT_TRUE(Material::loadAtlas("faction_fire_anim_0", "textures", file::stData));
    struct Case {
        int first;
        int last;
        bool pingPong;
        int frames;
    };
    for (const Case& c : {Case{3, 1, false, 3}, Case{0, -1, true, 11}, Case{5, 5, true, 1}, Case{-4, -1, false, 5}}) {
        const int id = game_tools::_loadAnimFrames("faction_fire_anim_%02d", c.first, c.last, c.pingPong, false);
        EXPECT_EQ(frameCount(id), c.frames) << c.first << " " << c.last;
        AnimSprite::removeFramesStorage(id);
    }
    // A named last frame that is missing is an error; optional runs just end.
    logs().expectLog("Couldn't find material with name 'faction_fire_anim_06'");
    logs().expectLog(checkReport("mat || (last < 0 && numFrames > 0)"));
    int id = game_tools::_loadAnimFrames("faction_fire_anim_%02d", 4, 7, false, false);
    EXPECT_EQ(frameCount(id), 2);
    AnimSprite::removeFramesStorage(id);
    id = game_tools::_loadAnimFrames("faction_fire_anim_%02d", 4, 7, false, true);
    EXPECT_EQ(frameCount(id), 2);
    AnimSprite::removeFramesStorage(id);
    Material::unloadAtlas("faction_fire_anim_0");
}

} // namespace ui_anim_test
