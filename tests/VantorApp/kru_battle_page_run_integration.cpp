// The game as `vantor` runs it, into its first battle: the fixture server
// answers the enter with a KRU player past the tutorial, the root hook
// attacks the campaign's mission from the mode map, the page context opens
// the KRU battle page, and the root hook takes the weakest placed unit out through a tap on
// its card in the army panel, then taps "StartBtn" once the battlefield view
// is loaded; the run ends once the victory debriefing's opening is over and
// the battle's report has reached the server. The saved frames of the
// before-battle HUD and of the battle a second after its start are probed
// against the HUD images' manifest, the first also compared with its golden
// frame; the debriefing's frame is probed against the placeholder colours;
// the recorded owner actions are read by protoc.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/metal/png_image.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <csignal>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kru_battle_page_run {
namespace {

using battle::api::Battlefield;
using battle::api::BattleState;

// An image's centre on screen when a frame was saved.
struct Probe {
    std::string image;
    glm::vec2 centre;
};

// What the run's hook saw, by frame number (one frame per 0.05 s step).
struct Seen {
    int frame = 0;
    // The first saved frame with the before-battle HUD fully in, its probes.
    int hudFrame = -1;
    std::vector<Probe> hudProbes;
    glm::vec2 startButton{0.0f};
    // The card tapped before the start: its unit and the slot it left.
    uint32_t removedUid = 0;
    int removedPosition = 0;
    bool tapped = false;
    int startFrame = -1;
    // The first saved frame a second into the battle, its probes and texts.
    int battleFrame = -1;
    std::vector<Probe> battleProbes;
    std::string clock;
    bool startButtonGone = false;
    int resultFrame = -1;
    // The first saved frame after the debriefing's "OpenPopup" ended, and
    // what it shows there.
    bool openingSeen = false;
    int debriefingFrame = -1;
    std::vector<glm::vec2> ribbon;
    glm::vec2 button{0.0f};
    glm::vec2 card{0.0f};
    bool vipBlock = false;
    int buttons = 0;
    bool won = false;
    float battleSeconds = 0.0f;
    int framesAfterResult = 0;
};
Seen gSeen;
const test_support::FixtureServer* gServer = nullptr;

// Frames are saved every fifth; these are the frames the host writes.
constexpr int kSaveEvery = 5;

// Frames of 0.05 s the run waits after the result for the report to arrive.
constexpr int kReportFrames = 60;

UIElement* find(const BasePage& page, const char* path) {
    return page.getRoot() ? page.getRoot()->getChildByPath(path) : nullptr;
}

// The icons' centres of the elements at `paths` (the element itself when it
// has no "Icon").
std::vector<Probe> probes(const BasePage& page,
                          const std::vector<std::pair<const char*, const char*>>& paths) {
    std::vector<Probe> found;
    for (const auto& [path, image] : paths) {
        UIElement* element = find(page, path);
        if (!element)
            continue;
        UIElement* icon = element->getChild("Icon");
        found.push_back({image, (icon ? icon : element)->getAbsCenter()});
    }
    return found;
}

bool finishReported() {
    for (const std::string& text : kru_page_run::recordedActions(*gServer))
        if (text.find("campaign_attack_finish") != std::string::npos)
            return true;
    return false;
}

// Placed units lead the strip, stronger first: the last placed card is the
// weakest placed unit. A tap on it takes it out of its slot.
void takeOutWeakestPlaced(const BasePage& page, Battlefield& battlefield) {
    UIElement* scroller = find(page, "__content.Units.Scroller");
    UIElement* container = scroller ? scroller->getProp<UIPScroller>()->getContainer() : nullptr;
    UIElement* weakest = nullptr;
    for (UIElement* card = container ? container->getFirstChild() : nullptr; card; card = card->getNext())
        if (UIElement* marker = card->getChild("Marker"); marker && marker->isVisible())
            weakest = card;
    if (!weakest)
        return;
    const uint32_t uid = uint32_t(std::stoul(weakest->getName().data()));
    for (const battle::api::BattleUnitSlot& slot : battlefield.getUnitSlots()->getSlots(battle::Team::Left))
        if (slot.getBattleUnit() && slot.getBattleUnit()->getUnit().getUID() == uid)
            gSeen.removedPosition = slot.index;
    if (test_support::tapElement(weakest))
        gSeen.removedUid = uid;
}

size_t countNamed(const UIElement* root, const char* name) {
    size_t count = root->getName() == name ? 1 : 0;
    for (const UIElement* child = root->getFirstChild(); child; child = child->getNext())
        count += countNamed(child, name);
    return count;
}

// The debriefing's opening holds the main button as the one element that
// takes touches; its end releases it.
void watchDebriefing(bool saved) {
    const auto* popup = dynamic_cast<const battle::ui::BattleDebriefingVictoryPopup*>(
        page_manager::findPopup(battle::ui::BattleDebriefingVictoryPopup::getPageName()));
    if (!popup || !popup->getRoot())
        return;
    if (popup->hasForceInputEventElements()) {
        gSeen.openingSeen = true;
        return;
    }
    if (!gSeen.openingSeen || !saved)
        return;
    gSeen.debriefingFrame = gSeen.frame;
    const UIElement* root = popup->getRoot();
    if (const UIElement* ribbon = root->getChildByPath("Screen.Ribbon")) {
        // The ribbon's face inside its shaded ends and below the title's
        // stars: a short title leaves the ribbon at its narrowest.
        const glm::vec2 pos = ribbon->getAbsPos();
        const glm::vec2 size = ribbon->getSize();
        gSeen.ribbon = {pos + glm::vec2(80.0f, size.y * 0.65f),
                        pos + glm::vec2(size.x - 80.0f, size.y * 0.65f)};
    }
    if (const UIElement* button = root->getChildByPath("Screen.Button"))
        gSeen.button = button->getAbsPos() + glm::vec2(12.0f, 12.0f);
    // The cards' row is centred on the reward block.
    if (const UIElement* reward = root->getChildByPath("Screen.Reward"))
        gSeen.card = reward->getAbsCenter();
    gSeen.vipBlock = root->getChildByPath("Screen.VipReward") != nullptr;
    gSeen.buttons = int(countNamed(root->getChildByPath("Screen"), "Button"));
}

void onFrame(float) {
    ++gSeen.frame;
    const auto* page = dynamic_cast<const battle::ui::KRUBattlePage*>(page_manager::getCurrentPage());
    if (!page || !page->getRoot())
        return;
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    const battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    UIElement* start = find(*page, "__content.StartBtn");
    const bool saved = gSeen.frame % kSaveEvery == 0;
    // "ShowHUD" has ended: every row in, the glow behind the VS gone.
    if (gSeen.hudFrame < 0 && start && saved && start->getFadeAlpha() == 1.0f &&
        !find(*page, "__content.VS.Glow")->isVisible()) {
        gSeen.hudFrame = gSeen.frame;
        gSeen.startButton = start->getAbsCenter();
        gSeen.hudProbes = probes(*page, {{"__content.VS", "icon_versus"},
                                         {"__content.FormationBtn", "button_icon_formation"},
                                         {"__content.PlayerAurasBtn", "button_icon_aura"},
                                         {"__content.EnemyArmyBtn", "button_icon_info"}});
    }
    // After the HUD's saved frame, so that frame shows it untouched.
    if (!gSeen.tapped && gSeen.hudFrame > 0 && gSeen.frame > gSeen.hudFrame && start &&
        !start->isDisabled() && view && view->isLoaded()) {
        if (!gSeen.removedUid && battlefield)
            takeOutWeakestPlaced(*page, *battlefield);
        else
            gSeen.tapped = test_support::tapElement(start);
    }
    if (!battlefield)
        return;
    if (gSeen.startFrame < 0 && battlefield->getState() == BattleState::Running)
        gSeen.startFrame = gSeen.frame;
    if (gSeen.startFrame >= 0 && gSeen.battleFrame < 0 && saved && battlefield->getBattleTime() >= 1.1f &&
        !battlefield->isFinished()) {
        gSeen.battleFrame = gSeen.frame;
        gSeen.battleProbes = probes(*page, {{"__content.PauseBtn", "button_icon_pause"},
                                            {"__content.PlayerAurasBtn", "button_icon_aura"},
                                            {"__content.OpponentAurasBtn", "button_icon_aura"}});
        if (UIElement* clock = find(*page, "__content.Time.Panel.Value"))
            gSeen.clock = clock->getProp<UIPText>()->getText().data();
        gSeen.startButtonGone = start == nullptr && find(*page, "__content.Health_0_Back.Current") &&
                                find(*page, "__content.Health_1_Back.Current");
    }
    if (gSeen.resultFrame < 0 && battlefield->isFinished()) {
        gSeen.resultFrame = gSeen.frame;
        // The finish record's result is cleared once the feature has it:
        // the side still standing tells.
        int player = 0, enemy = 0, total = 0;
        battlefield->getPower(battle::Team::Left, player, total);
        battlefield->getPower(battle::Team::Right, enemy, total);
        gSeen.won = player > 0 && enemy == 0;
        gSeen.battleSeconds = battlefield->getBattleTime();
    }
    if (gSeen.resultFrame >= 0)
        ++gSeen.framesAfterResult;
    if (gSeen.resultFrame >= 0 && gSeen.debriefingFrame < 0)
        watchDebriefing(saved);
    if (gSeen.debriefingFrame >= 0 && gSeen.framesAfterResult % 10 == 0 &&
        (finishReported() || gSeen.framesAfterResult >= kReportFrames))
        std::raise(SIGTERM);
}

constexpr VantorViewController::GameHooks kGameHooks =
    kru_page_run::BattleRunHooks<onFrame, true, true>::kHooks;

// Every probe's pixel in the saved frame carries its image's flat colour.
void expectProbes(const std::string& framePath, const std::vector<Probe>& found, size_t count) {
    ASSERT_EQ(found.size(), count) << framePath;
    png_io::Image image;
    ASSERT_TRUE(png_io::read(framePath, image)) << framePath;
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/battle_hud/manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    for (const Probe& probe : found) {
        const auto& colour = manifest.at(probe.image).at("colour");
        const uint8_t* pixel = image.pixel(uint32_t(probe.centre.x), uint32_t(probe.centre.y));
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(int(pixel[channel]), colour[size_t(channel)].get<int>(), 3)
                << probe.image << " at " << probe.centre.x << "," << probe.centre.y << " in " << framePath;
    }
}

class KRUBattlePageRun : public game_run::RootRun {
protected:
    void SetUp() override {
        RootRun::SetUp();
        ASSERT_TRUE(server.scenario("battle_kru.textproto"));
        gServer = &server;
        gSeen = Seen();
    }
    void TearDown() override {
        gServer = nullptr;
        RootRun::TearDown();
    }
};

TEST_F(KRUBattlePageRun, TheCampaignsBattleIsFoughtOnTheKRUPageAndReportedToTheServer) {
    // The headless device has no game-service player.
    test_support::logs().expectLog("GameCenter login failed with error");
    kru_page_run::expectModeMapLogs();
    game_run::expectSquadUILogs();
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_GT(gSeen.hudFrame, 0) << "the before-battle HUD showed";
    ASSERT_TRUE(gSeen.tapped) << "the view was loaded and the start tapped";
    ASSERT_GT(gSeen.startFrame, gSeen.hudFrame);
    ASSERT_GT(gSeen.battleFrame, gSeen.startFrame) << "the battle ran a second";
    ASSERT_GT(gSeen.resultFrame, gSeen.battleFrame) << "the battle finished before the run's limit";
    EXPECT_TRUE(gSeen.won);
    EXPECT_GE(gSeen.battleSeconds, 3.0f);
    EXPECT_LE(gSeen.battleSeconds, 5.0f);
    EXPECT_EQ(gSeen.clock, "00:01");
    EXPECT_TRUE(gSeen.startButtonGone) << "the battle HUD replaced the start button and has both bars";

    const std::vector<std::string> frames = savedFrames();
    ASSERT_GT(frames.size(), size_t(gSeen.battleFrame / kSaveEvery));
    ASSERT_GT(gSeen.debriefingFrame, gSeen.resultFrame) << "the debriefing opened and its opening ended";
    EXPECT_TRUE(gSeen.vipBlock);
    EXPECT_EQ(gSeen.buttons, 1) << "one \"Button\", no other";
    {
        // The placeholder colours: the ribbon's face (180, 50, 40) below its
        // shaded middle, the gold card's (220, 120, 40), the mid-grey button
        // panel (110, 110, 110) in the main button's tint 0xFF18FF00.
        png_io::Image shown;
        const std::string& path = frames.at(size_t(gSeen.debriefingFrame / kSaveEvery) - 1);
        ASSERT_TRUE(png_io::read(path, shown)) << path;
        ASSERT_EQ(gSeen.ribbon.size(), 2u);
        const auto expectColour = [&](const glm::vec2& at, std::array<int, 3> colour, const char* what) {
            const uint8_t* pixel = shown.pixel(uint32_t(at.x), uint32_t(at.y));
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(int(pixel[channel]), colour[size_t(channel)], 3)
                    << what << " at " << at.x << "," << at.y << " in " << path;
        };
        for (const glm::vec2& at : gSeen.ribbon)
            expectColour(at, {180, 50, 40}, "ribbon");
        expectColour(gSeen.card, {220, 120, 40}, "gold card");
        expectColour(gSeen.button, {110 * 24 / 255, 110, 0}, "main button");
    }
    const std::string& hud = frames[size_t(gSeen.hudFrame / kSaveEvery) - 1];
    const std::string& battle = frames[size_t(gSeen.battleFrame / kSaveEvery) - 1];
    expectProbes(hud, gSeen.hudProbes, 4);
    expectProbes(battle, gSeen.battleProbes, 3);
    // The whole before-battle HUD over the field, its squads at their slots;
    // the field's faint drifting smoke follows the real clock, hence the
    // tolerance, which a moved or missing HUD element far exceeds.
    png_io::Image image;
    ASSERT_TRUE(png_io::read(hud, image)) << hud;
    test_support::expectMatchesGolden(image, "battle_ui", "kru_before_battle_hud", 40);

    // One enter, the start with the six units left by position, one won finish.
    ASSERT_NE(gSeen.removedUid, 0u) << "a placed unit's card was tapped";
    ASSERT_GT(gSeen.removedPosition, 0);
    EXPECT_EQ(recordsOf("/proto_gs_api/owner/enter").size(), 1u);
    int starts = 0;
    int finishes = 0;
    for (const std::string& text : kru_page_run::recordedActions(server)) {
        for (size_t at = text.find("campaign_attack_start {"); at != std::string::npos;
             at = text.find("campaign_attack_start {", at + 1)) {
            ++starts;
            for (int position = 1; position <= 7; ++position) {
                const bool found = text.find("key: " + std::to_string(position) + "\n          value: " +
                                             std::to_string(position) + "\n") != std::string::npos;
                EXPECT_EQ(found, position != gSeen.removedPosition) << position << "\n" << text;
            }
        }
        for (size_t at = text.find("campaign_attack_finish {"); at != std::string::npos;
             at = text.find("campaign_attack_finish {", at + 1)) {
            ++finishes;
            EXPECT_NE(text.find("result: WIN", at), std::string::npos) << text;
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 1);
}

} // namespace
} // namespace kru_battle_page_run
