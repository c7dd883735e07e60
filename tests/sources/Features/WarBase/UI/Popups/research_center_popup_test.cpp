// The research center popup over the entered base: it opens only for a
// research center the base has, its faction tabs show the research progress
// (gold once complete), and leaving a tab or the popup marks the faction's
// available levels as seen.
#include "sources/Features/WarBase/UI/Popups/ResearchCenterPopup.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"

#include <algorithm>
#include <string>

namespace war_base_ui_test {
namespace research_center {

using war_base::ui::ResearchCenterPopup;
using Faction = gameAPI::Unit::Faction;
using Attribute = gameAPI::Unit::Attribute;
using UnitType = gameAPI::Unit::Type;

// The research center as building 2 beside the headquarters; no research
// raised.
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
action_base_uid: 1
apply_actions_delay_ms: 0
)";

constexpr Faction kFactions[] = {Faction::Ussr, Faction::America, Faction::UnitedKingdom, Faction::Germany};
constexpr UnitType kTypes[] = {UnitType::Infantry, UnitType::Tank, UnitType::Artillery};
constexpr uint32_t kMaxLevel = 3;

// Every shown research of every faction with three levels of ten gold.
std::string researchesConfig() {
    std::string body = "<key>researches</key><dict>";
    for (Faction faction : kFactions) {
        body += std::string("<key>") + gameAPI::Unit::factionToString(faction) + "</key><dict>";
        for (Attribute attribute : ResearchCenterPopup::kColumns) {
            body += std::string("<key>") + gameAPI::Unit::attributeToString(attribute) + "</key><dict>";
            for (UnitType type : kTypes) {
                body += std::string("<key>") + gameAPI::Unit::typeToString(type) + "</key><array>";
                body += "<dict><key>gain</key><integer>0</integer></dict>";
                for (uint32_t level = 1; level <= kMaxLevel; ++level)
                    body += "<dict><key>gain</key><integer>" + std::to_string(10 * level) +
                            "</integer><key>required_research_center_level</key><integer>1</integer>"
                            "<key>price</key><dict><key>gold</key><integer>10</integer></dict></dict>";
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
        ASSERT_NO_FATAL_FAILURE(installConfig(64, researchesConfig()));
        enterBase(kResearchBase);
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        runFrames(30);
        WarBaseUITest::TearDown();
    }

    ResearchCenterPopup* show() {
        EXPECT_TRUE(PopupPage::show(ResearchCenterPopup::getPageName(), Page::Params(2u), nullptr));
        runFrames(30);
        auto* popup = dynamic_cast<ResearchCenterPopup*>(page_manager::getPopup(0, true));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // The faction tabs' progress frames, top to bottom: USSR, America, United
    // Kingdom, Germany.
    static std::vector<UIElement*> progressFrames(ResearchCenterPopup* popup) {
        std::vector<UIElement*> tabs;
        for (UIElement* tab = popup->getRoot()->getChildByPath("Skin.Tabs")->getFirstChild(); tab;
             tab = tab->getNext())
            tabs.push_back(tab);
        std::sort(tabs.begin(), tabs.end(),
                  [](UIElement* a, UIElement* b) { return a->getPos().y < b->getPos().y; });
        std::vector<UIElement*> frames;
        for (UIElement* tab : tabs)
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
    static gameAPI::ParameterResearches& researches() { return PlayerProfile::getParameterResearches(); }
    static bool hasNew(Faction faction) {
        return PlayerProfile::getParameterResearches().hasNewAvailableLevels(faction, Attribute::Num,
                                                                             UnitType::Num);
    }
};

TEST_F(ResearchCenter, OpensOnlyForAResearchCenterOfTheBase) {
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

} // namespace research_center
} // namespace war_base_ui_test
