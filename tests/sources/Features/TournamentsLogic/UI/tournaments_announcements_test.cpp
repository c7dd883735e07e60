// The announcements of what changed in the tournaments since the last look:
// which tournament speaks, which of its ticker messages and markers win, the
// previous values they leave, their texts, and the place marker's effect.
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_events_marker.h"
#include "sources/Tools/UI/ui_running_string.h"
#include "tests/sources/Features/TournamentsLogic/UI/tournaments_ui_fixture.h"

namespace tournaments_ui_test {
namespace {

namespace lib = tournaments_logic::ui::lib;

class Announcements : public TournamentsUITest {
protected:
    void SetUp() override {
        TournamentsUITest::SetUp();
        ui_effects::init();
        Texture* texture = Texture::create(TF_RGBA8888, 8, 8, 0u, "champions_banner_ui_test");
        mBanner = Material::create(texture, "champions_banner_ui_test");
        texture->release();
    }
    void TearDown() override {
        ui_running_string::clear();
        ui_events_marker::shutdown();
        ui_effects::shutdown();
        mBanner->release();
        TournamentsUITest::TearDown();
    }

    static BeginnersTournamentsLogic& beginners() { return *BeginnersTournamentsLogic::get(); }
    static ChampionsTournamentsLogic& champions() { return *ChampionsTournamentsLogic::get(); }
    // A running champions event the player has opened, with its banner.
    void loadSeenChampions(uint32_t ownPlace = 3) {
        ASSERT_TRUE(load(championsEvent(3600, 40, ownPlace), mBanner));
        champions().saveStartTimestampSeen();
    }
    // A beginners' tournament the player has opened: the number is seen.
    static void loadSeenBeginners(beginner::Tournament message) {
        ASSERT_TRUE(load(message));
        beginners().saveTournamentNumber();
    }
    // What one look queued: ticker messages and markers.
    static std::pair<size_t, size_t> look() {
        const size_t strings = ui_running_string::getQueuedCount();
        const size_t markers = ui_events_marker::getQueuedCount();
        lib::showTournamentsChanges();
        return {ui_running_string::getQueuedCount() - strings, ui_events_marker::getQueuedCount() - markers};
    }
    // The first queued ticker message, played on a bar of the screen.
    std::string playedMessage() {
        UIElement* bar = ui_running_string::createElem();
        UIElement::getScreen()->addChild(bar);
        bar->setSize({800.0f, 40.0f});
        ui_running_string::start();
        return tournaments_ui_test::text(bar->getChild("Text"));
    }

    Material* mBanner = nullptr;
};

TEST_F(Announcements, OnlyTheBeginnersSpeakWhenBothRunAndTheirFirstLookMarksThePlace) {
    ASSERT_NO_FATAL_FAILURE(loadSeenChampions());
    ASSERT_NO_FATAL_FAILURE(loadSeenBeginners(beginnersTournament(beginner::IN_PROGRESS, 3, 2)));
    ASSERT_EQ(beginners().getPrevPlace(), 999);
    // Never looked before: a new leader (the empty one differs) and a place
    // marker from 999.
    EXPECT_EQ(look(), std::make_pair(size_t(1), size_t(1)));
    EXPECT_EQ(beginners().getPrevPlace(), 2);
    EXPECT_EQ(champions().getPrevPlace(), 999) << "the champions were not looked at";
    // Nothing changed since: nothing more.
    EXPECT_EQ(look(), std::make_pair(size_t(0), size_t(0)));
}

TEST_F(Announcements, ANumberNeverOpenedOrABannerNotLoadedAnnouncesNothingOfItsTournament) {
    ASSERT_TRUE(load(championsEvent(3600, 40, 3)));
    champions().saveStartTimestampSeen();
    ASSERT_FALSE(champions().isActive(true));
    EXPECT_EQ(look(), std::make_pair(size_t(0), size_t(0)));
    EXPECT_EQ(champions().getPrevPlace(), 999);

    ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS, 3, 2)));
    EXPECT_EQ(look(), std::make_pair(size_t(0), size_t(0)));
    EXPECT_EQ(beginners().getPrevPlace(), 999);
    // Then the champions speak in their place.
    ASSERT_NO_FATAL_FAILURE(loadSeenChampions());
    EXPECT_EQ(look(), std::make_pair(size_t(1), size_t(1)));
    EXPECT_EQ(champions().getPrevPlace(), 3);
    EXPECT_EQ(beginners().getPrevPlace(), 999);
}

TEST_F(Announcements, TheFinishHidesTheLeaderAndThePlaceOfTheSameLook) {
    ASSERT_NO_FATAL_FAILURE(loadSeenBeginners(beginnersTournament(beginner::IN_PROGRESS, 3, 2)));
    look();
    ui_running_string::clear();
    // Finished, at another place, under another leader: only the finish.
    beginner::Tournament finished = beginnersTournament(beginner::REWARDS_COLLECTION, 3, 3);
    finished.mutable_players(0)->mutable_profile()->set_name("<clr:#ff0000>Boss");
    ASSERT_TRUE(load(finished));
    // A tournament in its collection stage keeps its state once the context is in.
    beginners()._onContextLoadFinished();
    EXPECT_EQ(look(), std::make_pair(size_t(1), size_t(1)));
    EXPECT_EQ(playedMessage(), "Officers' tournament is over: you took place 3. Collect your reward!");
    EXPECT_EQ(beginners().getPrevState(), 2);
    EXPECT_EQ(beginners().getPrevPlace(), 3);
}

TEST_F(Announcements, ANewChampionsLeaderIsNamedAsWritten) {
    champions_proto::ChampionsTournamentEvent message = championsEvent(3600, 40, 3);
    message.mutable_players_rating()->mutable_players(0)->mutable_profile()->set_name("<clr:#ff0000>Boss");
    ASSERT_TRUE(load(message, mBanner));
    champions().saveStartTimestampSeen();
    EXPECT_EQ(look(), std::make_pair(size_t(1), size_t(1)));
    EXPECT_EQ(playedMessage(),
              textRenderer::escapeMarkup("<clr:#ff0000>Boss") + " leads the Champions tournament!");
}

TEST_F(Announcements, ThePlaceMarkerSlidesTheNewPlaceInForThreeSeconds) {
    struct Case {
        int prev, cur;
        const char* effect;
        float dy;
    };
    for (const Case& c :
         {Case{5, 3, "EVENTS_MARKER_EFFECT_UP", 15.0f}, Case{3, 5, "EVENTS_MARKER_EFFECT_DOWN", -15.0f}}) {
        SCOPED_TRACE(c.effect);
        ui_events_marker::shutdown();
        ui_events_marker::init();
        UIElement* marker = ui_lib::empty::create("EventsMarker", {80.0f, 40.0f}, {200.0f, 200.0f});
        marker->addChild(ui_lib::empty::create("Content", {80.0f, 40.0f}, glm::vec2(0.0f)));
        UIElement::getScreen()->addChild(marker);
        ui_events_marker::trackMarker(marker);
        lib::showPlaceEventsMarker(c.prev, c.cur);
        ui_events_marker::start();
        UIElement* root = nullptr;
        for (int i = 0; i < 400 && !root; ++i) {
            frame();
            root = marker->getChildByPath("Content.Root");
        }
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(text(root->getChild("OldValue")), std::to_string(c.prev));
        EXPECT_EQ(text(root->getChild("NewValue")), std::to_string(c.cur));
        const glm::vec2 oldStart = root->getChild("OldValue")->getPos();
        const glm::vec2 newStart = root->getChild("NewValue")->getPos();
        bool running = false;
        for (int i = 0; i < 400 && !running; ++i) {
            frame();
            for (const ui_effects::RunningEffect& effect : ui_effects::getRunning())
                running = running || effect.name == c.effect;
        }
        ASSERT_TRUE(running);
        for (int i = 0; i < 400 && root->getChild("OldValue")->getPos() == oldStart; ++i)
            frame();
        for (int i = 0; i < 40; ++i)
            frame();
        EXPECT_NEAR(root->getChild("OldValue")->getPos().y - oldStart.y, c.dy, 0.01f);
        EXPECT_NEAR(root->getChild("NewValue")->getPos().y - newStart.y, c.dy, 0.01f);
        marker->destroy();
    }
}

} // namespace
} // namespace tournaments_ui_test
