// The animation registry and its shared descriptions over the bundle's
// placeholder battle atlases.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Anims/AnimRegistrator.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/sources/Tools/tools_engine.h"

#include <string>
#include <vector>

namespace anim_registry_test {
namespace {

using battle::view::AnimDescription;
using battle::view::AnimRegistrator;
using test_support::logs;

class BattleAnims : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        startEngine();
    }

    // The picture names of a stored frame list.
    static std::vector<std::string> framesOf(unsigned slot) {
        std::vector<std::string> names;
        AnimSprite* sprite = AnimSprite::create(int(slot), 0);
        if (!sprite)
            return names;
        for (int i = 0; i < sprite->getNumFrames(); ++i) {
            sprite->setFrame(i);
            names.push_back(sprite->getMaterial()->getName().data());
        }
        sprite->destroy();
        return names;
    }
    // The picture lists of every variant, in variant order.
    static std::vector<std::vector<std::string>> variantsOf(const AnimDescription& description) {
        std::vector<std::vector<std::string>> variants;
        for (unsigned slot : description.getAnims())
            variants.push_back(framesOf(slot));
        return variants;
    }
    // Free slots of the engine's frame storage, counted by filling them.
    int freeFrameSlots() {
        logs().expectLog("Coudnt't add frames to storage, limit is reached!");
        Material* frame = testMaterial();
        std::vector<int> taken;
        for (int slot; (slot = AnimSprite::addFramesStorage(&frame, 1)) >= 0;)
            taken.push_back(slot);
        for (int slot : taken)
            AnimSprite::removeFramesStorage(slot);
        return int(taken.size());
    }
};

TEST_F(BattleAnims, TheRegistryHoldsEveryAnimationOnceInOrder) {
    const std::vector<AnimRegistrator>& all = AnimRegistrator::getAll();
    ASSERT_EQ(all.size(), 89u);
    EXPECT_STREQ(all.front().getName().data(), "bullet_ground_hit");
    EXPECT_STREQ(all[9].getName().data(), "smoke");
    EXPECT_STREQ(all.back().getName().data(), "zul_spawn_particles");
    EXPECT_EQ(AnimRegistrator::find("mazzle_gun"), &all[3]);
    EXPECT_EQ(AnimRegistrator::find(""), nullptr);
    EXPECT_EQ(AnimRegistrator::find("smok"), nullptr);

    struct Case {
        const char* name;
        const char* pack;
        std::vector<AnimRegistrator::FrameSet> sets;
        const char* report;
    };
    const Case refused[] = {
        {"smoke", "elsewhere", {{"other_%02d", 0, -1, false}}, "!\"Anim already registered!\""},
        {"nothing", "effect_smoke", {}, "!\"Anim is empty!\""},
        {"packless", "", {{"packless", 1, 1, false}}, "!\"Pack is empty!\""},
    };
    for (const Case& c : refused) {
        logs().expectLog(c.report);
        AnimRegistrator late(c.name, c.pack, "", c.sets);
        EXPECT_EQ(logs().count(c.report), 1u) << c.name;
    }
    EXPECT_EQ(all.size(), 89u);
    EXPECT_EQ(AnimRegistrator::find("smoke")->getPacks(true), std::vector<String>{"effect_smoke"});
    EXPECT_EQ(AnimRegistrator::find("nothing"), nullptr);
}

TEST_F(BattleAnims, VariantsFollowTheFrameSetsAndTheirRanges) {
    auto names = [](const char* pattern, int first, int last) {
        std::vector<std::vector<std::string>> variants;
        for (int number = first; number <= last; ++number) {
            char name[64];
            std::snprintf(name, sizeof(name), pattern, number);
            variants.push_back({name});
        }
        return variants;
    };
    EXPECT_EQ(variantsOf(*AnimDescription::get("smoke")), names("smoke_%02d", 1, 9));
    EXPECT_EQ(variantsOf(*AnimDescription::get("dust")), names("dust_%02d", 0, 3));
    EXPECT_EQ(variantsOf(*AnimDescription::get("decals_qor")), names("decals_qor_%01d", 1, 4));
    // Three of the five machine-gun flash pictures.
    const std::vector<std::vector<std::string>> gun = {
        {"mazzle_machinegun_1_000", "mazzle_machinegun_1_001", "mazzle_machinegun_1_002"}};
    EXPECT_EQ(variantsOf(*AnimDescription::get("mazzle_gun")), gun);
    EXPECT_EQ(variantsOf(*AnimDescription::get("mazzle_machinegun"))[0].size(), 5u);
    // Open-ended sets run to their last picture, each variant its own count.
    const auto fire = variantsOf(*AnimDescription::get("idle_fire"));
    ASSERT_EQ(fire.size(), 5u);
    EXPECT_EQ(fire[0].size(), 3u);
    EXPECT_EQ(fire[2].size(), 5u);
    EXPECT_EQ(fire[4].back(), "idle_fire_5_003");
    EXPECT_EQ(variantsOf(*AnimDescription::get("propaganda_front")),
              (std::vector<std::vector<std::string>>{
                  {"front/frontl0000", "front/frontl0001", "front/frontl0002"}}));
    EXPECT_EQ(variantsOf(*AnimDescription::get("bomber")),
              (std::vector<std::vector<std::string>>{{"bomber"}}));
}

TEST_F(BattleAnims, OptionalSetsCountOnlyWhenTheirPackIsThereAndAreNeverReported) {
    PacksManager::init();
    EXPECT_EQ(AnimDescription::getPacks("explosion_final", false),
              std::vector<String>{"effect_explosion_final"});
    EXPECT_EQ(AnimDescription::getPacks("explosion_final", true),
              (std::vector<String>{"effect_explosion_final", "effect_explosion_final_optional"}));
    EXPECT_EQ(AnimDescription::get("explosion_final")->getAnims().size(), 1u);
    EXPECT_TRUE(logs().unexpectedErrors().empty());
    // The ground explosion's optional pack is in the bundle.
    EXPECT_EQ(AnimDescription::getPacks("explosion_ground", false),
              (std::vector<String>{"effect_explosion_ground", "effect_explosion_ground_optional"}));
    EXPECT_EQ(AnimDescription::get("explosion_ground")->getAnims().size(), 3u);
    PacksManager::shutdown();
}

TEST_F(BattleAnims, AnUnknownNameGivesADescriptionWithoutVariantsAndNoPacks) {
    logs().expectLog("r != nullptr");
    logs().expectLog("!\"Registrator doesnt exist!\"");
    const std::shared_ptr<AnimDescription> unknown = AnimDescription::get("no_such_anim");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getRandomAnim(), AnimDescription::kNoAnim);
    EXPECT_TRUE(AnimDescription::getPacks("no_such_anim", true).empty());
    EXPECT_TRUE(logs().contains("no_such_anim"));
}

TEST_F(BattleAnims, HoldersShareOneDescriptionWhoseFramesGoWithTheLastOfThem) {
    const int freeBefore = freeFrameSlots();
    std::shared_ptr<AnimDescription> first = AnimDescription::get("smoke");
    std::shared_ptr<AnimDescription> second = AnimDescription::get("smoke");
    EXPECT_EQ(first, second);
    EXPECT_EQ(freeFrameSlots(), freeBefore - 9);
    first.reset();
    EXPECT_EQ(freeFrameSlots(), freeBefore - 9) << "still held";
    second.reset();
    EXPECT_EQ(freeFrameSlots(), freeBefore);
    const std::shared_ptr<AnimDescription> third = AnimDescription::get("smoke");
    EXPECT_EQ(third->getAnims().size(), 9u);
    EXPECT_EQ(freeFrameSlots(), freeBefore - 9);
}

TEST_F(BattleAnims, RandomVariantsAreDrawnUniformly) {
    const std::shared_ptr<AnimDescription> dust = AnimDescription::get("dust");
    std::map<unsigned, int> seen;
    for (int i = 0; i < 4000; ++i)
        ++seen[dust->getRandomAnim()];
    ASSERT_EQ(seen.size(), 4u);
    for (unsigned slot : dust->getAnims())
        EXPECT_NEAR(seen[slot], 1000, 150) << slot;
}

} // namespace
} // namespace anim_registry_test
