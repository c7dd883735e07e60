// The sound effects manager on the placeholder packs (written by the
// generator script) and the sound kit stand-in, whose play log the tests read.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "platform/fmod/fmod.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "tests/sources/Tools/tools_engine.h"
#include "tests/support/base/paths.h"

#include <string>
#include <vector>

namespace sfx_run {

namespace kit = audio::testing;
using test_support::logs;

int gBankTasksDone = 0;
void onBanksLoaded() {
    ++gBankTasksDone;
}

class SoundEffects : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        kit::reset();
        gBankTasksDone = 0;
        ASSERT_TRUE(test_support::copyPlaceholderData(data.path()));
        startEngine(data.path());
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        PacksManager::init();
        sfx_manager::init();
        ASSERT_GE(frames.pumpUntilReal([] { return gBankTasksDone == 1; }), 0);
        ASSERT_EQ(kit::systems().back().numBanks, 2);
    }
    void TearDown() override {
        sfx_manager::shutdown();
        PacksManager::shutdown();
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        ToolsEngine::TearDown();
        kit::reset();
    }

    // The instances of one event, in the order made.
    static std::vector<kit::InstanceRecord> instancesOf(const std::string& path) {
        std::vector<kit::InstanceRecord> out;
        for (const kit::InstanceRecord& record : kit::instances())
            if (record.path == path)
                out.push_back(record);
        return out;
    }
    static std::vector<std::string> played(size_t from) {
        std::vector<std::string> out;
        const auto all = kit::instances();
        for (size_t i = from; i < all.size(); ++i)
            out.push_back(all[i].path);
        return out;
    }
    static float battleStatus() { return kit::systems().back().parameters["Battle_Status"]; }

    tools_test::DataFolder data;
};

TEST_F(SoundEffects, BattleStatusesRunInOrderAndKeepTheMusicPlaying) {
    EXPECT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, 0, false));
    EXPECT_EQ(battleStatus(), 0.0f);
    logs().expectLog("It can be incremented by 1!");
    EXPECT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, 2, false));
    EXPECT_TRUE(logs().contains("Invalid music '1' parameter '2' changing. It can be incremented by 1!"));
    EXPECT_EQ(battleStatus(), 2.0f);
    const auto music = instancesOf("event:/Music/Music_Battle");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].state, kit::InstanceState::Playing);
    // The status is set before the music starts.
    EXPECT_EQ(music[0].starts, 1);
}

// A battle runs 0, 1 and ends won (2) or lost (3); the next one starts at 0
// over whatever the last one left. Only a skipped or reversed step is an error.
TEST_F(SoundEffects, ABattleEndsWonOrLostAndTheNextStartsAtZero) {
    struct Case {
        std::vector<unsigned> statuses;
        bool reported;
    };
    const Case cases[] = {
        {{0, 1, 2}, false}, {{0, 1, 3}, false}, {{0, 1, 3, 0, 1, 2}, false}, {{0, 1, 2, 0}, false},
        {{0, 2}, true},     {{0, 1, 2, 3}, true}, {{0, 1, 3, 1}, true},
    };
    logs().expectLog("It can be incremented by 1!");
    for (const Case& c : cases) {
        ASSERT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBase, sfx_manager::kNoBattleStatus, false));
        logs().clear();
        for (unsigned status : c.statuses)
            EXPECT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, status, false));
        EXPECT_EQ(logs().contains("It can be incremented by 1!"), c.reported) << ::testing::PrintToString(c.statuses);
        EXPECT_EQ(battleStatus(), float(c.statuses.back()));
    }
}

TEST_F(SoundEffects, AFirstStatusOtherThanZeroIsReportedAndApplied) {
    logs().expectLog("First value should be 0!");
    EXPECT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBattle, 2, false));
    EXPECT_TRUE(logs().contains("Invalid music '1' parameter '2' changing. First value should be 0!"));
    EXPECT_EQ(sfx_manager::getBattleStatus(), 2u);
}

TEST_F(SoundEffects, TheSameMusicTwiceChangesNothingAndSilenceFadesItOut) {
    EXPECT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBase, sfx_manager::kNoBattleStatus, false));
    const size_t made = kit::instances().size();
    EXPECT_TRUE(sfx_manager::setMusic(sfx_manager::MusicBase, sfx_manager::kNoBattleStatus, false));
    EXPECT_EQ(kit::instances().size(), made);
    EXPECT_TRUE(sfx_manager::setMusic(sfx_manager::MusicNone, sfx_manager::kNoBattleStatus, false));
    const auto music = instancesOf("event:/Music/Music_Base");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].state, kit::InstanceState::Stopping); // fading out
    EXPECT_TRUE(music[0].released);
    EXPECT_EQ(kit::instances().size(), made);
}

TEST_F(SoundEffects, AnEmptyAmbienceIsSilence) {
    EXPECT_FALSE(sfx_manager::playAmbience(""));
    EXPECT_TRUE(sfx_manager::playAmbience("Amb_Background"));
    EXPECT_TRUE(sfx_manager::playAmbience("Amb_Background"));
    EXPECT_FALSE(sfx_manager::playAmbience(""));
    const auto ambience = instancesOf("event:/Ambience/Amb_Background");
    ASSERT_EQ(ambience.size(), 1u);
    EXPECT_EQ(ambience[0].state, kit::InstanceState::Stopping);
}

TEST_F(SoundEffects, ButtonsClickByTagAndNameAndHoverOnlyOnTheSecondPressPath) {
    struct Case {
        const char* name;
        int tag;
        const char* sound;
    };
    const Case cases[] = {
        {"CloseBtn", 123, "event:/UI/Global_Confirm"},
        {"OkBtn", 124, "event:/UI/Global_Exit"},
        {"CloseBtn", 0, "event:/UI/Global_Exit"},
        {"OkBtn", 0, "event:/UI/Global_Select"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.tag));
        UIElement* element = UIElement::createChild(c.name, UIElement::getScreen(), 0, true);
        element->setSize({40.0f, 20.0f});
        element->setTag(c.tag);
        element->getProp<UIPButton>();
        const size_t before = kit::instances().size();
        for (uint32_t kind : {0u, 2u}) {
            InputEvent touch{};
            touch.kind = kind;
            touch.changed.count = 1;
            touch.changed.positions[0] = touch.changed.previousPositions[0] = {10.0f, 10.0f};
            UIElement::getScreen()->dispatchTouch(touch);
        }
        EXPECT_EQ(played(before), std::vector<std::string>{c.sound});
        InputEvent press{};
        press.kind = UIPButton::kAltPress;
        press.changed.count = 1;
        press.changed.positions[0] = {10.0f, 10.0f};
        UIElement::getScreen()->dispatchTouch(press);
        EXPECT_EQ(played(before), (std::vector<std::string>{c.sound, "event:/UI/Global_Hover"}));
        UIElement::destroyElement(element);
    }
}

TEST_F(SoundEffects, SpendingGoldOrMoneyPlaysItsSoundAndOtherKindsNothing) {
    struct Case {
        int type;
        std::vector<std::string> sounds;
    };
    for (const Case& c : {Case{0, {"event:/Resources/Resource_Spend_Gold"}},
                          Case{1, {"event:/Resources/Resource_Spend_Money"}}, Case{2, {}}}) {
        const size_t before = kit::instances().size();
        event::send<game_event::Id::ResourcesSpent>(&c.type);
        EXPECT_EQ(played(before), c.sounds) << c.type;
    }
    const size_t before = kit::instances().size();
    event::send<game_event::Id::ResourcesSpent>(nullptr);
    EXPECT_EQ(played(before), std::vector<std::string>{});
}

TEST_F(SoundEffects, AnAddedPackLoadsTheBanksOfItsMediaFolder) {
    data.write("extra/voice/media/Voice.bank", kit::makeBank(false, {"event:/Voice/Voice_Hello"}));
    data.write("extra/voice/readme.txt", "not a bank");
    ASSERT_TRUE(PacksManager::get()->addPack(String("extra/voice"), file::stData));
    ASSERT_GE(frames.pumpUntilReal([] { return gBankTasksDone == 2; }), 0);
    EXPECT_EQ(kit::systems().back().numBanks, 3);
    EXPECT_TRUE(tolmar_fmod::playEventOwner("Voice_Hello", false));
}

TEST_F(SoundEffects, TheFaderMovesBothVolumesAfterItsDelay) {
    sfx_manager::SoundFader fader;
    fader.setup(1.0f, -0.5f, 1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(fader.update(0.25f));
    EXPECT_EQ(tolmar_fmod::getSFXVolume(), 1.0f); // still waiting
    EXPECT_TRUE(fader.update(0.5f));
    EXPECT_EQ(tolmar_fmod::getSFXVolume(), 0.75f);
    EXPECT_EQ(tolmar_fmod::getMusicVolume(), 0.25f);
    EXPECT_FALSE(fader.update(5.0f));
    EXPECT_EQ(kit::vcaVolume("vca:/Settings_SFX_Volume"), 0.0f);
    EXPECT_EQ(kit::vcaVolume("vca:/Settings_Music_Volume"), 1.0f);
}

} // namespace sfx_run
