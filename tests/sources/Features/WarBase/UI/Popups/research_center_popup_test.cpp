// The research center popup over the entered base: it opens only for a
// research center the base has, its faction tabs show the research progress
// (gold once complete), leaving a tab or the popup marks the faction's
// available levels as seen, a research's levels follow its level, learning
// pays and records, the arena button answers while grey, and the faction's
// scientist is collected from its card; and the confirmation over it, whose
// blueprints fly to that card and which keeps a tap beside it.
#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"
#include "sources/Features/WarBase/UI/Popups/ResearchCenterConfirmPopup.h"
#include "sources/Features/WarBase/UI/Popups/ResearchCenterPopup.h"
#include "sources/Services/downloader/Api/downloader.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Resources/rare_blueprint.h"
#include "sources/Context/context.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/ScientistsLogic/UI/Popups/SummonScientistsResultPopup.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace war_base_ui_test {
namespace research_center {

using war_base::ui::ResearchCenterPopup;
using Faction = gameAPI::Unit::Faction;
using Attribute = gameAPI::Unit::Attribute;
using UnitType = gameAPI::Unit::Type;
using Scientist = gameAPI::Scientist::Name;
using Resource = gameAPI::resource::Type;
using scientists_logic::api::ScientistsLogic;

inline PopupCreator<
    game_test::RecordingPopupFor<scientists_logic::ui::SummonScientistsResultPopup, RecordingPopup>>
    gSummonResultCreator{ResearchCenterPopup::kSummonResultPopup, {3, 3}};

// The research center as building 2 beside the headquarters; no research
// raised. USSR's first scientist has its points, the second needs more.
constexpr const char* kResearchBase = R"(
profile {
  player_info { account_id: "acc-1" name: "P1" }
  resources { resource_type: GOLD amount: 1000 }
}
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 1 place: 1 building_type: RESEARCH_CENTER }
  buildings_base_uid: 3
  builders_count: 2
  unlocked_places: [1]
  is_unlocked: true
}
science_journal {
  items { science_type: OSHEPKOV faction: USSR index: 0 required_points: 10 }
  items { science_type: KURCHEVSKY faction: USSR index: 1 required_points: 50 }
  factions_progress { faction: USSR points: 10 }
}
action_base_uid: 1
apply_actions_delay_ms: 0
)";

constexpr Faction kFactions[] = {Faction::Ussr, Faction::America, Faction::UnitedKingdom, Faction::Germany};
constexpr UnitType kTypes[] = {UnitType::Infantry, UnitType::Tank, UnitType::Artillery};
constexpr uint32_t kMaxLevel = 3;
// The one long research: twenty levels, those from twelve on behind a
// research center of level 3.
const gameAPI::ParameterResearch::Info kLong{Attribute::Hp, UnitType::Tank, Faction::Germany};
constexpr uint32_t kLongLevels = 20;
constexpr uint32_t kFirstGatedLevel = 12;
// Tanks' damage of every faction costs three of the faction's rare
// blueprints besides the gold.
constexpr Attribute kBlueprintedAttribute = Attribute::Dps;
constexpr UnitType kBlueprintedType = UnitType::Tank;

// Every shown research of every faction with three levels of ten gold, but
// the long one; the blueprinted ones cost blueprints too.
std::string researchesConfig() {
    std::string body = "<key>researches</key><dict>";
    for (Faction faction : kFactions) {
        body += std::string("<key>") + gameAPI::Unit::factionToString(faction) + "</key><dict>";
        for (Attribute attribute : ResearchCenterPopup::kColumns) {
            body += std::string("<key>") + gameAPI::Unit::attributeToString(attribute) + "</key><dict>";
            for (UnitType type : kTypes) {
                const bool isLong = gameAPI::ParameterResearch::Info{attribute, type, faction} == kLong;
                const std::string blueprints = attribute == kBlueprintedAttribute && type == kBlueprintedType
                                                   ? std::string("<key>blueprint_rare_") +
                                                         gameAPI::Unit::factionToString(faction) +
                                                         "</key><integer>3</integer>"
                                                   : std::string();
                body += std::string("<key>") + gameAPI::Unit::typeToString(type) + "</key><array>";
                body += "<dict><key>gain</key><integer>0</integer></dict>";
                for (uint32_t level = 1; level <= (isLong ? kLongLevels : kMaxLevel); ++level)
                    body += "<dict><key>gain</key><integer>" + std::to_string(10 * level) +
                            "</integer><key>required_research_center_level</key><integer>" +
                            (level >= kFirstGatedLevel && isLong ? "3" : "1") +
                            "</integer><key>price</key><dict><key>gold</key><integer>10</integer>" +
                            blueprints + "</dict></dict>";
                body += "</array>";
            }
            body += "</dict>";
        }
        body += "</dict>";
    }
    return body + "</dict>";
}

class ResearchCenter : public WarBaseUITest {
protected:
    void SetUp() override {
        WarBaseUITest::SetUp();
        war_base::ui::registerResearchCenterPopups();
        ASSERT_NO_FATAL_FAILURE(installConfig(64, researchesConfig()));
        ASSERT_TRUE(Material::loadAtlas("warbase_research", "packs/features/warbase_research", file::stData));
        ScientistsLogic::registerFeature();
        enterBase(kResearchBase);
        resource_tool::testing::reset();
        ui_quests_markers::reset();
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        runFrames(30);
        resource_tool::testing::reset();
        ui_quests_markers::reset();
        Material::unloadAtlas("warbase_research");
        WarBaseUITest::TearDown();
        ScientistsLogic::registerFeature(false);
    }

    ResearchCenterPopup* show() {
        EXPECT_TRUE(PopupPage::show(ResearchCenterPopup::getPageName(), Page::Params(2u), nullptr));
        runFrames(30);
        auto* popup = dynamic_cast<ResearchCenterPopup*>(page_manager::getPopup(0, true));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static UIElement* find(ResearchCenterPopup* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static UIElement* infoPanel(ResearchCenterPopup* popup) {
        return find(popup, "Screen.Skin.Paper.InfoPanel");
    }
    static UIElement* card(ResearchCenterPopup* popup) { return find(popup, "Screen.Skin.ScientistCard"); }
    static std::string textOf(UIElement* elem) {
        return elem ? elem->getProp<UIPText>()->getText().data() : "<none>";
    }
    // The children of an element from top to bottom.
    static std::vector<UIElement*> topDown(UIElement* parent) {
        std::vector<UIElement*> children;
        for (UIElement* child = parent ? parent->getFirstChild() : nullptr; child; child = child->getNext())
            children.push_back(child);
        std::stable_sort(children.begin(), children.end(),
                         [](UIElement* a, UIElement* b) { return a->getPos().y < b->getPos().y; });
        return children;
    }
    // The faction tabs' progress frames, top to bottom: USSR, America, United
    // Kingdom, Germany.
    static std::vector<UIElement*> progressFrames(ResearchCenterPopup* popup) {
        std::vector<UIElement*> frames;
        for (UIElement* tab : topDown(find(popup, "Screen.Skin.Tabs")))
            frames.push_back(tab->findChild("Progress"));
        return frames;
    }
    // Every USSR research at its maximum but infantry armor, one level short.
    static void raiseUssrAlmostFully() {
        for (Attribute attribute : ResearchCenterPopup::kColumns)
            for (UnitType type : kTypes) {
                const bool last = attribute == Attribute::Armor && type == UnitType::Infantry;
                for (uint32_t level = 0; level < kMaxLevel - (last ? 1 : 0); ++level)
                    ASSERT_NE(researches().levelUp({attribute, type, Faction::Ussr}), nullptr);
            }
    }
    static void raise(const gameAPI::ParameterResearch::Info& key, uint32_t levels) {
        for (uint32_t i = 0; i < levels; ++i)
            ASSERT_NE(researches().levelUp(key), nullptr);
    }
    static gameAPI::ParameterResearches& researches() { return PlayerProfile::getParameterResearches(); }
    static bool hasNew(Faction faction) {
        return PlayerProfile::getParameterResearches().hasNewAvailableLevels(faction, Attribute::Num,
                                                                             UnitType::Num);
    }
    static std::string decodedBatch() {
        const std::string bytes = game_test::takePendingBatch().SerializeAsString();
        return proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto", bytes)
            .value_or("");
    }
};

TEST_F(ResearchCenter, OpensOnlyForAResearchCenterOfTheBase) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Popup creating failed!");
    struct Case {
        const char* what;
        Page::Params params;
        bool opens;
    };
    for (const Case& c :
         {Case{"a signed id", Page::Params(2), false}, Case{"an unknown id", Page::Params(9u), false},
          Case{"the headquarters", Page::Params(1u), false},
          Case{"the research center", Page::Params(2u), true}}) {
        Page::Params params = c.params;
        EXPECT_EQ(PopupPage::show(ResearchCenterPopup::getPageName(), params, nullptr), c.opens) << c.what;
        runFrames(30);
        EXPECT_EQ(dynamic_cast<ResearchCenterPopup*>(page_manager::getPopup(0, true)) != nullptr, c.opens)
            << c.what;
        PopupPage::closeAllPopups();
        runFrames(30);
    }
}

TEST_F(ResearchCenter, TabsShowTheFactionsProgressInGoldOnceComplete) {
    ASSERT_NO_FATAL_FAILURE(raiseUssrAlmostFully());
    ResearchCenterPopup* popup = show();
    std::vector<UIElement*> frames = progressFrames(popup);
    ASSERT_EQ(frames.size(), 4u);
    ASSERT_NE(frames[0], nullptr);
    // One level short of the maximum: blue and below 100 %.
    EXPECT_EQ(frames[0]->getChild("Text")->getProp<UIPText>()->getText(), "97%");
    EXPECT_EQ(frames[0]->getChild("Bar")->getProp<UIPImage>()->getSprite()->getColor(),
              glm::vec4(0.0f, 0x83 / 255.0f, 0xE8 / 255.0f, 1.0f));
    EXPECT_EQ(frames[1]->getChild("Text")->getProp<UIPText>()->getText(), "0%");

    researches().levelUp({Attribute::Armor, UnitType::Infantry, Faction::Ussr});
    popup->_refreshFactionProgress(Faction::Ussr);
    UIElement* bar = frames[0]->getChild("Bar");
    EXPECT_EQ(frames[0]->getChild("Text")->getProp<UIPText>()->getText(), "100%");
    EXPECT_FLOAT_EQ(bar->getSize().x, 106.0f);
    EXPECT_EQ(bar->getProp<UIPImage>()->getSprite()->getColor(),
              glm::vec4(0xDA / 255.0f, 0xA2 / 255.0f, 0.0f, 1.0f));
}

TEST_F(ResearchCenter, LeavingATabOrThePopupMarksTheFactionSeen) {
    ResearchCenterPopup* popup = show();
    ASSERT_TRUE(hasNew(Faction::Ussr));
    popup->_selectFaction(Faction::Ussr);
    EXPECT_TRUE(hasNew(Faction::Ussr)) << "staying on the tab marks nothing";
    popup->_selectFaction(Faction::America);
    EXPECT_FALSE(hasNew(Faction::Ussr));
    EXPECT_EQ(popup->getFaction(), Faction::America);

    researches().levelUp({Attribute::Armor, UnitType::Infantry, Faction::Ussr});
    popup->_selectFaction(Faction::Ussr);
    popup->close();
    runFrames(30);
    EXPECT_FALSE(hasNew(Faction::Ussr));
}

TEST_F(ResearchCenter, TheLevelsFollowTheResearchsLevel) {
    struct Case {
        uint32_t level;
        // What stands below the levels: the learn button, the red requirement
        // or nothing at the maximum.
        const char* below;
    };
    ResearchCenterPopup* popup = show();
    popup->_selectFaction(Faction::Germany);
    uint32_t raised = 0;
    for (const Case& c :
         {Case{0, "learn"}, Case{10, "learn"}, Case{11, "required"}, Case{kLongLevels, "nothing"}}) {
        SCOPED_TRACE(c.level);
        raise(kLong, c.level - raised);
        raised = c.level;
        popup->_onItemClick(kLong.type, kLong.attribute);
        UIElement* levels = infoPanel(popup)->getChild("Levels");
        ASSERT_NE(levels, nullptr);
        const std::vector<UIElement*> rows = topDown(levels->getProp<UIPScroller>()->getContainer());
        ASSERT_EQ(rows.size(), kLongLevels);
        for (uint32_t n = 1; n <= kLongLevels; ++n) {
            EXPECT_EQ(textOf(rows[n - 1]->getChild("Number")), std::to_string(n));
            EXPECT_FLOAT_EQ(rows[n - 1]->getAlpha(), n <= c.level ? 0.5f : 1.0f) << n;
            EXPECT_EQ(rows[n - 1]->getChild("Next") != nullptr, n == c.level + 1) << n;
        }
        // The next row in the scroller's middle; the top once all are learned.
        const float h = levels->getSize().y;
        const float nextY = c.level < kLongLevels ? 16.0f + 32.0f * float(c.level) : 0.0f;
        EXPECT_FLOAT_EQ(levels->getProp<UIPScroller>()->getOffset().y, std::max(0.0f, nextY - h / 2.0f));

        UIElement* requirement = infoPanel(popup)->getChild("Requirement");
        UIElement* learn = infoPanel(popup)->getChild("Button");
        const std::string below = !requirement ? "nothing" : learn ? "learn" : "required";
        EXPECT_EQ(below, c.below);
        if (below == "required") {
            EXPECT_EQ(textOf(requirement),
                      ui_tools::localizeWithParams("IDS_BUILDINGS_RESEARCH_MAIN_REQUIRED_RC",
                                                   {{"&level", std::to_string(3), nullptr, false}}));
            EXPECT_EQ(requirement->getProp<UIPText>()->getColor(), 0xFFFF0000u);
        }
    }
}

TEST_F(ResearchCenter, LearningPaysRaisesTheLevelAndRecordsIt) {
    const gameAPI::ParameterResearch::Info key{Attribute::Hp, UnitType::Infantry, Faction::Ussr};
    ResearchCenterPopup* popup = show();
    popup->_onItemClick(key.type, key.attribute);
    game_test::takePendingBatch();

    // Five gold of the ten: the warning, nothing else.
    setResource(Resource::Gold, 5);
    ASSERT_TRUE(test_support::tapElement(infoPanel(popup)->getChild("Button")));
    const std::string refused = decodedBatch();
    runFrames(2);
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0].getAmount(Resource::Gold), 10u);
    EXPECT_EQ(researches().get(key).getLevel(), 0u);
    EXPECT_EQ(refused.find("upgrade_parameter_research"), std::string::npos);

    setResource(Resource::Gold, 1000);
    ASSERT_TRUE(test_support::tapElement(infoPanel(popup)->getChild("Button")));
    // The action as the server would read it, decoded by protoc.
    const std::string batch = decodedBatch();
    runFrames(2);
    EXPECT_EQ(researches().get(key).getLevel(), 1u);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Resource::Gold), 990u);
    const std::vector<UIElement*> rows =
        topDown(infoPanel(popup)->getChild("Levels")->getProp<UIPScroller>()->getContainer());
    ASSERT_EQ(rows.size(), kMaxLevel);
    EXPECT_FLOAT_EQ(rows[0]->getAlpha(), 0.5f);
    EXPECT_EQ(rows[1]->getChild("Next") != nullptr, true) << "the next row is highlighted";
    EXPECT_EQ(textOf(popup->_getItem(key.type, key.attribute)->getChild("Level")), "1");
    EXPECT_NE(batch.find("upgrade_parameter_research"), std::string::npos) << batch;
    EXPECT_NE(batch.find("resource_type: GOLD"), std::string::npos) << batch;
}

TEST_F(ResearchCenter, TheGreyArenaButtonAnswersWithTheLockToast) {
    gameAPI::Feature& arena = *gameAPI::context::getFeatureByType(gameAPI::Feature::Type::RatingArena);
    struct Case {
        gameAPI::Feature::UnlockCondition lock;
        std::string toast;
    };
    const Case cases[] = {
        {{1, 2, 5},
         ui_tools::localizeWithParams(
             "IDS_MODE_MAP_LOCK_WARNING_CAMPAIGN_FULL",
             {{"&stage", std::to_string(campaign::ui::lib::toDisplayNumber(2)), nullptr, false},
              {"&mission", "5", nullptr, false}})},
        {{0, 30, 0},
         ui_tools::localizeWithParams("IDS_MODE_MAP_LOCK_WARNING_FULL", {{"&level", "30", nullptr, false}})}};
    for (const Case& c : cases) {
        arena.lock(c.lock);
        ASSERT_FALSE(arena.isUnlockConditionMet());
        ResearchCenterPopup* popup = show();
        UIElement* button = find(popup, "Screen.Skin.Paper.InfoPanel.Default.Button");
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->getSaturation(), 0.0f);
        clearToasts();
        ASSERT_TRUE(test_support::tapElement(button));
        runFrames(2);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_TRUE(ui_quests_markers::getMarkersForPage("ModeMapPage").empty());
        PopupPage::closeAllPopups();
        runFrames(30);
    }
}

TEST_F(ResearchCenter, TheOpenArenaButtonMarksTheArenaOnTheModeMapAndGoesThere) {
    // The real "ModeMapPage" among the base's pages, its packs at hand.
    war_base::ui::registerPages();
    downloader::api::setPackManagerHooks({[](const String&) { return true; }, {}});
    gameAPI::context::getFeatureByType(gameAPI::Feature::Type::RatingArena)->lock({2, 0, 0});
    ResearchCenterPopup* popup = show();
    UIElement* button = find(popup, "Screen.Skin.Paper.InfoPanel.Default.Button");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getSaturation(), 0.0f);
    clearToasts();
    ASSERT_TRUE(test_support::tapElement(button));
    const std::vector<ui_quests_markers::Info> markers = ui_quests_markers::getMarkersForPage("ModeMapPage");
    ASSERT_EQ(markers.size(), 1u);
    // Every feature but the war base names the mode map's building 5.
    EXPECT_EQ(markers[0].elementPath, "Building_5");
    EXPECT_TRUE(toasts().empty());
    // The page bases fade the page on screen out before the change.
    const auto arrived = [] {
        const Page* current = page_manager::getCurrentPage();
        return std::string(page_manager::getPageToGoName()) == "ModeMapPage" ||
               (current && current->getName() == "ModeMapPage");
    };
    for (int i = 0; i < 120 && !arrived(); ++i)
        runFrames(1);
    EXPECT_TRUE(arrived());
    downloader::api::setPackManagerHooks({});
}

TEST_F(ResearchCenter, ACollectedScientistOpensItsResultAndTheCardShowsTheNext) {
    ResearchCenterPopup* popup = show();
    UIElement* collect = find(popup, "Screen.Skin.ScientistCard.Card.Button");
    ASSERT_NE(collect, nullptr) << "the first scientist has its points";
    EXPECT_EQ(find(popup, "Screen.Skin.ScientistCard.Card.Progress"), nullptr);

    ASSERT_TRUE(test_support::tapElement(collect));
    runFrames(3);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, ResearchCenterPopup::kSummonResultPopup);
    ASSERT_TRUE(RecordingPopup::opened()[0].params.holds<std::vector<Scientist>>());
    EXPECT_EQ(RecordingPopup::opened()[0].params.getValue<std::vector<Scientist>>(),
              std::vector<Scientist>{Scientist::Oshepkov});
    EXPECT_EQ(scientists_logic::api::getScientistsLogic()->getCurrentScientist(Faction::Ussr),
              Scientist::Kurchevsky);
    EXPECT_EQ(find(popup, "Screen.Skin.ScientistCard.Card.Button"), nullptr);
    EXPECT_NE(find(popup, "Screen.Skin.ScientistCard.Card.Progress"), nullptr)
        << "the next scientist in progress";

    popup->_selectFaction(Faction::America);
    EXPECT_EQ(card(popup)->getChild("Card"), nullptr) << "a faction without scientists";
}

using war_base::ui::ResearchCenterConfirmPopup;

// The confirmation shown over the research center popup for one research.
class ResearchConfirm : public ResearchCenter {
protected:
    ResearchCenterConfirmPopup* confirm(const gameAPI::ParameterResearch::Info& key) {
        EXPECT_TRUE(PopupPage::show(ResearchCenterConfirmPopup::getPageName(),
                                    Page::Params(ResearchCenterConfirmPopup::PopupParam{key, 2u}), nullptr));
        runFrames(30);
        auto* popup = dynamic_cast<ResearchCenterConfirmPopup*>(page_manager::getPopup(0, true));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static bool flewTo(ResearchCenterPopup* popup) {
        return card(popup)->getChild("DestinationPoint") != nullptr;
    }
};

TEST_F(ResearchConfirm, OpensOnlyForAResearchAndAResearchCenterOfTheBase) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Popup creating failed!");
    const gameAPI::ParameterResearch::Info key{kBlueprintedAttribute, kBlueprintedType, Faction::Ussr};
    using Param = ResearchCenterConfirmPopup::PopupParam;
    for (const Page::Params& params : {Page::Params(2u), Page::Params(Param{key, 1u}),
                                       Page::Params(Param{key, 9u}), Page::Params(Param{{}, 2u})}) {
        Page::Params copy = params;
        EXPECT_FALSE(PopupPage::show(ResearchCenterConfirmPopup::getPageName(), copy, nullptr));
        runFrames(3);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    }
}

TEST_F(ResearchConfirm, BlueprintsFlyToTheScientistCardBeneathOnlyWhileTheFactionHasAScientist) {
    setResource(Resource::BlueprintRareUssr, 10);
    setResource(Resource::BlueprintRareAmerica, 10);
    struct Case {
        Faction faction;
        bool flies;
    };
    for (const Case& c : {Case{Faction::Ussr, true}, Case{Faction::America, false}}) {
        SCOPED_TRACE(gameAPI::Unit::factionToString(c.faction));
        const gameAPI::ParameterResearch::Info key{kBlueprintedAttribute, kBlueprintedType, c.faction};
        ResearchCenterPopup* center = show();
        center->_selectFaction(c.faction);
        ResearchCenterConfirmPopup* popup = confirm(key);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(test_support::tapElement(popup->getRoot()->getChildByPath("Skin.0")));
        runFrames(30);
        EXPECT_EQ(researches().get(key).getLevel(), 1u);
        EXPECT_EQ(
            PlayerProfile::getResources().getAmount(resources_logic::api::getRareBlueprintType(c.faction)),
            7u);
        EXPECT_EQ(page_manager::getPopup(0, true), center) << "the confirmation closed";
        EXPECT_EQ(textOf(center->_getItem(key.type, key.attribute)->getChild("Level")), "1");
        EXPECT_EQ(flewTo(center), c.flies);
        PopupPage::closeAllPopups();
        runFrames(30);
    }
}

TEST_F(ResearchConfirm, ATapBesideItNeitherClosesItNorReachesThePopupBelow) {
    ResearchCenterPopup* center = show();
    ResearchCenterConfirmPopup* popup = confirm({kBlueprintedAttribute, kBlueprintedType, Faction::Ussr});
    ASSERT_NE(popup, nullptr);
    // The germany tab of the popup below lies beside the confirmation's skin,
    // and so do the screen's corner and the strip right of the skin.
    UIElement* germany = topDown(find(center, "Screen.Skin.Tabs")).back();
    const Rect<float> skin = popup->getRoot()->getChild("Skin")->getScreenRect();
    for (const glm::vec2& at : {test_support::screenCentre(germany), glm::vec2(4.0f),
                                glm::vec2(skin.x + skin.w + 8.0f, skin.y + skin.h / 2.0f)}) {
        test_support::tapAt(at);
        runFrames(30);
        EXPECT_EQ(page_manager::getPopup(0, true), popup);
        EXPECT_EQ(center->getFaction(), Faction::Ussr);
    }
}

} // namespace research_center
} // namespace war_base_ui_test
