// Game sounds, templates and groups, without a sound manager (silent singles)
// and with a recording device playing the WAV fixtures.
#include "TolmarEngine/native/game/GameSound/GameSound.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"
#include "TolmarEngine/native/game/GameSound/sequence.h"
#include "TolmarEngine/native/game/GameSound/single.h"
#include "TolmarEngine/native/media/sound/SoundLoader.h"
#include "tests/TolmarEngine/native/media/sound/fake_sound_device.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using sound_test::FakeDevice;
using sound_test::FakeSource;
using test_support::logs;

namespace {

std::vector<GameSound*> gFinished;
void onFinished(GameSound* sound) {
    gFinished.push_back(sound);
}

class GameSounds : public testing::Test {
protected:
    void SetUp() override {
        gFinished.clear();
        vary::init();
        vary::createQueue(0, {32, 0.001f, 1.0f, "TEST_APP_QUEUE"});
        event::init();
        file::init();
        file::setStorageRoot(file::stData, (test_support::sourceDir() + "/tests/fixtures/sound").c_str());
        event::regHandler<event::Id::GameSoundFinished, onFinished>();
        GameSound::init();
    }
    void TearDown() override {
        for (plist::Element* element : mElements)
            plist::destroyElement(element);
        GameSound::shutdown();
        device.reset();
        SoundLoader::clearCache();
        event::unregHandler<event::Id::GameSoundFinished, onFinished>();
        file::shutdown();
        event::shutdown();
        vary::shutdown();
    }

    void frame(float dt = 0.5f) { vary::update(dt); }

    // A property-list element from XML text.
    plist::Elem element(const std::string& xml) {
        const std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\">" + xml + "</plist>";
        plist::Element* root = plist::loadFromMemory(text.data(), unsigned(text.size()));
        EXPECT_NE(root, nullptr) << xml;
        mElements.push_back(root);
        return root;
    }
    plist::Elem names(const std::vector<std::string>& entries) {
        std::string xml = "<array>";
        for (const auto& entry : entries)
            xml += "<string>" + entry + "</string>";
        return element(xml + "</array>");
    }

    GameSoundTemplate* single(const char* name, const char* sound = "sfx/click") {
        return GameSoundTemplate::create("single", name,
                                         element(std::string("<string>") + sound + "</string>"));
    }

    GameSoundGroup* group() {
        auto* made = new GameSoundGroup;
        EXPECT_TRUE(GameSoundGroup::add(made));
        return made;
    }

    std::unique_ptr<FakeDevice> device;
    std::vector<plist::Element*> mElements;
};

TEST_F(GameSounds, WithoutASoundManagerSinglesAreSilentAndEndAtTheirFirstUpdate) {
    ASSERT_NE(single("click"), nullptr);
    EXPECT_TRUE(GameSound::playTemplate("click"));
    EXPECT_FALSE(GameSound::playTemplate("unknown"));
    EXPECT_EQ(GameSound::getNumPlaying(), 1u);
    frame();
    EXPECT_EQ(GameSound::getNumPlaying(), 0u);
    EXPECT_EQ(gFinished.size(), 1u);
    EXPECT_FALSE(GameSoundTemplate::get("click")->preload(false));
}

TEST_F(GameSounds, TheFullPlayingListRefusesAndLeavesTheSoundIdle) {
    std::vector<GameSound*> sounds;
    for (unsigned i = 0; i <= GameSound::kMaxPlaying; ++i)
        sounds.push_back(new GameSoundSingle("sfx/click"));
    for (unsigned i = 0; i < GameSound::kMaxPlaying; ++i)
        ASSERT_TRUE(sounds[i]->play());
    EXPECT_FALSE(sounds.back()->play());
    EXPECT_EQ(sounds.back()->getState(), GameSound::Idle);
    for (GameSound* sound : sounds)
        sound->release();
}

TEST_F(GameSounds, PauseKeepsASoundListedAndStopLetsItGoAtTheNextFrame) {
    device = std::make_unique<FakeDevice>();
    auto* sound = new GameSoundSingle("sfx/click");
    auto* source = static_cast<FakeSource*>(sound->getSource());
    ASSERT_NE(source, nullptr);
    sound->play();
    sound->setPaused(true);
    frame();
    sound->setPaused(false);
    frame();
    EXPECT_EQ(GameSound::getNumPlaying(), 1u);
    EXPECT_EQ(source->states, (std::vector<int>{2, 3, 2}));
    EXPECT_TRUE(sound->stop());
    EXPECT_FALSE(sound->stop());
    EXPECT_EQ(GameSound::getNumPlaying(), 1u);
    frame();
    EXPECT_EQ(GameSound::getNumPlaying(), 0u);
    EXPECT_EQ(gFinished, std::vector<GameSound*>{sound});
    EXPECT_EQ(sound->getRefCount(), 1);
    sound->release();
}

TEST_F(GameSounds, AGroupIntervalRefusesNewSoundsForItsFrameTime) {
    GameSoundTemplate* templ = single("click");
    templ->mGroup = group();
    templ->mGroup->mInterval = 2.0f;
    EXPECT_TRUE(GameSound::playTemplate("click"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(GameSound::playTemplate("click")) << i;
        frame(0.5f);
    }
    EXPECT_TRUE(GameSound::playTemplate("click"));
}

TEST_F(GameSounds, GroupsAdmitAndAttenuateByDistanceFromTheListener) {
    GameSoundGroup* g = group();
    g->mNearDistance = 10.0f;
    g->mFarDistance = 30.0f;
    struct Case {
        float distance, farFactor, factor;
    };
    for (const Case& c : {Case{5, 0, 1}, Case{20, 0, 0.5f}, Case{31, 0.25f, 0.25f}, Case{25, 0.2f, 0.4f}}) {
        g->mFarFactor = c.farFactor;
        EXPECT_FLOAT_EQ(g->getDistanceFactor({0.0f, c.distance}), c.factor) << c.distance;
    }
    const glm::vec2 near(3.0f, 4.0f);
    EXPECT_TRUE(g->canPlay(&near));
    EXPECT_TRUE(g->canPlay(nullptr));
    g->mFarDistance = 0.0f;
    EXPECT_FALSE(g->canPlay(&near));
    const glm::vec2 here(0.0f, 0.0f);
    EXPECT_FALSE(g->canPlay(&here));
    EXPECT_TRUE(g->canPlay(nullptr));
}

TEST_F(GameSounds, APositionedSoundInAGroupPlaysAtItsDistanceFactor) {
    device = std::make_unique<FakeDevice>();
    GameSoundTemplate* templ = single("click");
    templ->mGroup = group();
    templ->mGroup->mFarDistance = 100.0f;
    templ->mGroup->mVolume = 0.5f;
    const glm::vec2 at(0.0f, 50.0f);
    GameSound* sound = templ->createSound(&at);
    ASSERT_NE(sound, nullptr);
    sound->play();
    frame();
    EXPECT_FLOAT_EQ(static_cast<FakeSource*>(static_cast<GameSoundSingle*>(sound)->getSource())->applied,
                    0.25f);
    sound->release();
}

TEST_F(GameSounds, ShutdownEmptiesTheListAndSoundsTheGameHoldsOutliveTheirGroup) {
    GameSoundTemplate* templ = single("click");
    templ->mGroup = group();
    GameSound* held = templ->createSound(nullptr);
    ASSERT_EQ(held->getGroup(), templ->mGroup);
    held->play();
    EXPECT_EQ(held->getRefCount(), 2);
    GameSound::shutdown();
    EXPECT_EQ(GameSound::getNumPlaying(), 0u);
    EXPECT_EQ(held->getRefCount(), 1);
    EXPECT_EQ(held->getGroup(), nullptr);
    EXPECT_EQ(GameSoundTemplate::getNumTemplates(), 0u);
    held->release();
    GameSound::init();
}

TEST_F(GameSounds, SequencesPlayTheirItemsInTurn) {
    device = std::make_unique<FakeDevice>();
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping);
        gFinished.clear();
        GameSoundTemplate* templ =
            GameSoundTemplate::create("sequence", looping ? "loop" : "once", names({"sfx/click", "mono8"}));
        ASSERT_NE(templ, nullptr);
        templ->mLooping = looping;
        auto* sequence = static_cast<GameSoundSequence*>(templ->createSound(nullptr));
        ASSERT_EQ(sequence->getNumItems(), 2u);
        sequence->setLooping(looping);
        EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
        sequence->play();
        std::vector<unsigned> played{sequence->getCurrentIndex()};
        for (int step = 0; step < 2 && sequence->getState() == GameSound::Playing; ++step) {
            auto* item = static_cast<GameSoundSingle*>(sequence->getItem(sequence->getCurrentIndex()));
            static_cast<FakeSource*>(item->getSource())->finish();
            frame();
            frame();
            if (sequence->getState() == GameSound::Playing)
                played.push_back(sequence->getCurrentIndex());
        }
        if (looping) {
            EXPECT_EQ(played, (std::vector<unsigned>{0, 1, 0}));
        } else {
            EXPECT_EQ(played, (std::vector<unsigned>{0, 1}));
            EXPECT_EQ(sequence->getState(), GameSound::Stopped);
            EXPECT_NE(std::find(gFinished.begin(), gFinished.end(), sequence), gFinished.end());
        }
        sequence->release();
    }
}

TEST_F(GameSounds, ASequenceTakesTheFirstFourOfItsEntries) {
    GameSoundTemplate* templ =
        GameSoundTemplate::create("sequence", "six", names({"a", "b", "c", "d", "e", "f"}));
    ASSERT_NE(templ, nullptr);
    auto* sequence = static_cast<GameSoundSequence*>(templ->createSound(nullptr));
    EXPECT_EQ(sequence->getNumItems(), 4u);
    sequence->release();
}

TEST_F(GameSounds, TemplateSettingsApplyAboveTheirThreshold) {
    GameSoundTemplate* templ = single("click");
    for (auto [volume, expected] : {std::pair{1.0005f, 1.0f}, {1.002f, 1.002f}}) {
        templ->mVolume = volume;
        GameSound* sound = templ->createSound(nullptr);
        EXPECT_EQ(sound->getVolume(), expected);
        sound->release();
    }
}

TEST_F(GameSounds, ContainerEntriesNamingTemplatesUseTheirSettingsThenTheContainers) {
    GameSoundTemplate* inner = single("inner");
    inner->mVolume = 0.5f;
    inner->mLooping = true;
    GameSoundTemplate* outer = GameSoundTemplate::create("random", "outer", names({"inner"}));
    ASSERT_NE(outer, nullptr);
    outer->mParam2 = 0.7f;
    GameSound* sound = outer->createSound(nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getVolume(), 0.5f);
    EXPECT_TRUE(sound->hasFlag(GameSound::kLooping));
    EXPECT_EQ(sound->getParam2(), 0.7f);
    sound->release();
}

TEST_F(GameSounds, KindsAndTemplatesRegisterWithinTheirLimits) {
    logs().expectLog("Couldn't reg Game Sound Template");
    logs().expectLog("Invalid sound in container set detected!");
    logs().expectLog("Couldn't load Game Sound Template");
    logs().expectLog("Couldn't create Game Sound Template");
    EXPECT_FALSE(
        GameSoundTemplate::reg("single", GameSoundSingleTemplate::create, GameSoundSingleTemplate::destroy));
    EXPECT_TRUE(
        logs().contains("Couldn't reg Game Sound Template 'single'! This type already registered!\n"));
    static const char* const kinds[] = {"k4",  "k5",  "k6",  "k7",  "k8",  "k9", "k10",
                                        "k11", "k12", "k13", "k14", "k15", "k16"};
    for (const char* kind : kinds)
        ASSERT_TRUE(
            GameSoundTemplate::reg(kind, GameSoundSingleTemplate::create, GameSoundSingleTemplate::destroy))
            << kind;
    EXPECT_FALSE(
        GameSoundTemplate::reg("k17", GameSoundSingleTemplate::create, GameSoundSingleTemplate::destroy));
    EXPECT_TRUE(logs().contains("Couldn't reg Game Sound Template 'k17'! Limit reached: '16'!\n"));

    // Templates stay sorted by name whatever the order they come in.
    for (const char* name : {"m", "b", "z", "a"})
        ASSERT_NE(single(name), nullptr);
    EXPECT_EQ(GameSoundTemplate::indexOf("a"), 0);
    EXPECT_EQ(GameSoundTemplate::indexOf("z"), 3);
    EXPECT_EQ(single("m"), nullptr) << "a name is taken once";
    // A container skips empty entries; with none left it does not load.
    EXPECT_EQ(GameSoundTemplate::create("random", "r", names({"", "x"}))->getTypeName(),
              std::string("random"));
    EXPECT_EQ(GameSoundTemplate::create("random", "empty", names({""})), nullptr);
    EXPECT_EQ(GameSoundTemplate::get("empty"), nullptr);
}

} // namespace
