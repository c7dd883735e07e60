// The medal upgrade popup over a small ladder: common has three grades of
// 100 points, rare (the last tier, 200 points to reach) two; a common token
// is worth 20 points, a rare one 100, a common medal 10 and a rare medal 200.
// The maximum state, taps and removals, "Auto", the confirmation, the sounds,
// the live preview on the virtual clock and the list after event 245.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/UpgradeMedalPopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/MedalLogic/UI/Popups/medal_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace medal_popups_test {
namespace {

using medal_logic::ui::UpgradeMedalPopup;
using ResourceType = gameAPI::resource::Type;

constexpr auto kCommonToken = ResourceType::MedalTokenCommon;
constexpr auto kRareToken = ResourceType::MedalTokenRare;
// Tank attack medals: the target at common grade 1 with 30 points, a common
// stack of 3, a rare medal at its last grade, one at grade 0, a rare
// material and sixteen single common stacks.
constexpr uint32_t kTarget = 80;
constexpr uint32_t kStackOfThree = 81;
constexpr uint32_t kAtMaximum = 82;
constexpr uint32_t kRareTarget = 83;
constexpr uint32_t kRareMaterial = 84;
constexpr uint32_t kFirstSingle = 90;
constexpr int kSingles = 16;

const std::string kLadder =
    "<key>points_for_upgrade</key><dict>"
    "<key>common</key><array><integer>0</integer><integer>100</integer><integer>100</integer>"
    "<integer>100</integer></array>"
    "<key>rare</key><array><integer>200</integer><integer>100</integer><integer>100</integer></array>"
    "<key>rare_plus</key><array><integer>0</integer></array></dict>"
    "<key>money_for_upgrade</key><dict>"
    "<key>common</key><array><integer>0</integer><integer>10</integer><integer>10</integer>"
    "<integer>10</integer></array>"
    "<key>rare</key><array><integer>100</integer><integer>20</integer><integer>20</integer></array></dict>"
    "<key>upgrade_points_equivalent</key><dict>"
    "<key>common</key><array><integer>10</integer><integer>10</integer><integer>10</integer>"
    "<integer>10</integer></array>"
    "<key>rare</key><array><integer>200</integer><integer>200</integer><integer>200</integer></array></dict>"
    "<key>grade_points_convert_coefficient</key><real>0</real>"
    "<key>upgrade_token_multipliers</key><dict><key>medal_token_common</key><integer>20</integer>"
    "<key>medal_token_rare</key><integer>100</integer></dict>"
    "<key>ability_by_type</key><dict><key>tank_orden_atk_2</key><string>precise_shot</string></dict>";

// Grades 0 to 3 of the tank attack medal at common, rare and rare_plus.
const std::string kStats = [] {
    std::string grades;
    for (int grade = 0; grade < 4; ++grade)
        grades += "<dict><key>hp</key><real>" + std::to_string(10 + grade) +
                  "</real><key>dps</key><real>5</real></dict>";
    std::string tiers;
    for (const char* tier : {"common", "rare", "rare_plus"})
        tiers += std::string("<key>") + tier + "</key><array>" + grades + "</array>";
    return "<key>medals</key><dict><key>tank_orden_atk_2</key><dict>" + tiers + "</dict></dict>";
}();

std::string medalEntry(uint32_t uid, const char* tier, uint32_t grade, uint32_t points, uint32_t count) {
    return "medals { medal_info { medal_type: TANK_ORDEN_ATK_2 tier: " + std::string(tier) +
           " grade: " + std::to_string(grade) + " grade_points: " + std::to_string(points) +
           " } count: " + std::to_string(count) + " medal_id: " + std::to_string(uid) + " }";
}

class UpgradeMedal : public MedalPopups {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse response = MedalPopups::ownerState();
        std::string medals = medalEntry(kTarget, "COMMON_MEDAL", 1, 30, 1) +
                             medalEntry(kStackOfThree, "COMMON_MEDAL", 0, 0, 3) +
                             medalEntry(kAtMaximum, "RARE_MEDAL", 2, 0, 1) +
                             medalEntry(kRareTarget, "RARE_MEDAL", 0, 0, 1) +
                             medalEntry(kRareMaterial, "RARE_MEDAL", 0, 0, 1);
        for (int i = 0; i < kSingles; ++i)
            medals += medalEntry(kFirstSingle + uint32_t(i), "COMMON_MEDAL", 0, 0, 1);
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "profile { inventory { medals { " + medals + " } } }", &response));
        return response;
    }
    void SetUp() override {
        MedalPopups::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(62, kLadder));
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(63, kStats));
        game_test::sendConfigsApplied({62, 63});
        for (const char* atlas : {"upgrade_popups", "commanders"})
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        setOwned(kCommonToken, 10);
        setOwned(kRareToken, 5);
        setOwned(ResourceType::Money, 100000);
        resource_tool::testing::reset();
    }

    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        if (app::getInitCount() > 0)
            for (const char* atlas : {"commanders", "upgrade_popups"})
                Material::unloadAtlas(atlas);
        MedalPopups::TearDown();
    }

    UpgradeMedalPopup* open(uint32_t uid) {
        UpgradeMedalPopup* popup = show<UpgradeMedalPopup>(Page::Params(medal(uid)));
        if (popup)
            run(30);
        return popup;
    }
    UIElement* at(const PopupPage* popup, const char* path) const {
        return popup->getRoot()->getChildByPath(path);
    }
    // A tap of a material (true) or of the minus (false): what the cell shows.
    struct Tap {
        bool changed;
        uint32_t count;
        uint32_t total;
    };
    static Tap add(UpgradeMedalPopup* popup, bool isMedal, uint32_t id) {
        Tap tap{false, 0, 0};
        tap.changed = popup->_onItemAdd(isMedal, id, tap.count, tap.total);
        return tap;
    }
    static Tap remove(UpgradeMedalPopup* popup, bool isMedal, uint32_t id) {
        Tap tap{false, 0, 0};
        tap.changed = popup->_onItemRemove(isMedal, id, tap.count, tap.total);
        return tap;
    }
    static std::vector<uint32_t> lineUids(const UpgradeMedalPopup* popup) {
        std::vector<uint32_t> uids;
        for (const auto& line : popup->getSelectedLines())
            uids.push_back(line.uid);
        return uids;
    }
    static std::string text(const UIElement* elem) {
        const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
        return prop ? prop->getText() : std::string("<none>");
    }
    static std::string material(const UIElement* elem) {
        const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
        const Material* shown = image ? image->getMaterial() : nullptr;
        return shown ? shown->getName().data() : std::string("<none>");
    }
    // The bar's colour without alpha, as its middle piece draws it.
    static uint32_t barRgb(const UIElement* bar) {
        const Sprite* middle = bar->findProp<UIPBar>()->getPieceSprite(1);
        if (!middle)
            return 0;
        const glm::vec4& c = middle->getColor();
        const auto byte = [](float v) { return uint32_t(std::lround(v * 255.0f)); };
        return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
    static size_t childCount(const UIElement* elem) {
        size_t count = 0;
        for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
            ++count;
        return count;
    }
    std::vector<std::string> playedSince(size_t before) {
        const std::vector<std::string> all = played();
        return std::vector<std::string>(all.begin() + long(before), all.end());
    }
    // The cell of the list with the given custom data kind and id.
    UIElement* cell(const PopupPage* popup, int kind, int id) const {
        UIElement* container = at(popup, "Screen.Skin.Paper.ItemsList._container");
        UIElement* list = at(popup, "Screen.Skin.Paper.ItemsList");
        for (UIElement* holder : {list, container})
            for (UIElement* child = holder ? holder->getFirstChild() : nullptr; child;
                 child = child->getNext())
                if (const auto* data = child->findProp<UIPCustomData>();
                    data && int(data->getDataType()) == kind && data->getValue() == id)
                    return child;
        return nullptr;
    }
    // A text of the top dialog reads `wanted`.
    static bool dialogShows(const std::string& wanted) {
        const auto* dialog = dynamic_cast<const PopupPage*>(page_manager::getPopup(0, true));
        std::function<bool(const UIElement*)> find = [&](const UIElement* elem) {
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
                if (text(child) == wanted || find(child))
                    return true;
            return false;
        };
        return dialog && find(dialog->getRoot());
    }
    static std::string lastToast() {
        const InGameNotification* toasts = InGameNotification::get();
        if (!toasts)
            return "";
        if (!toasts->getQueue().empty())
            return toasts->getQueue().back().text.data();
        return toasts->getState() == InGameNotification::Idle ? "" : toasts->getCurrentItem().text.data();
    }
};

TEST_F(UpgradeMedal, AtItsMaximumShowsOnlyTheMedalAndTheText) {
    UpgradeMedalPopup* popup = open(kAtMaximum);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getState(), UpgradeMedalPopup::AtMaximum);
    for (const char* shown : {"Screen.Skin.Paper.MedalCard", "Screen.Skin.Paper.AttributesList",
                              "Screen.Skin.Paper.OverallPower", "Screen.Skin.Paper.Ability"})
        EXPECT_NE(at(popup, shown), nullptr) << shown;
    EXPECT_EQ(text(at(popup, "Screen.Skin.Paper.Text")),
              ui_tools::localize("IDS_EQUIPS_UPGRADE_MAX_GRADE_DESC"));
    for (const char* absent : {"Screen.Skin.Paper.UpgradePointsBar", "Screen.Skin.Paper.ItemsList",
                               "Screen.Skin.Paper.Buttons.CostPanel", "Screen.Skin.Paper.Buttons.Auto",
                               "Screen.Skin.Paper.Buttons.GradeUp"})
        EXPECT_EQ(at(popup, absent), nullptr) << absent;
}

TEST_F(UpgradeMedal, OpensFramedAndOnlyForASharedMedal) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(UpgradeMedalPopup::getPageName(), Page::Params(kTarget), nullptr));
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCreationKinds().showKind, 2u);
    EXPECT_EQ(popup->getCreationKinds().hideKind, 2u);
    EXPECT_EQ(popup->_getOpenSound(), String("Global_Transition"));
    EXPECT_EQ(popup->_getBlurElementName(), String("background"));
    for (const char* path :
         {"Screen.CloseBtn", "Screen.HelpBtn", "Screen.HaveResourcesPanel", "Screen.Skin.Paper.HeaderBG",
          "Screen.Skin.Paper.Line", "Screen.Skin.Paper.UpgradePointsBar.Texts.NextGrade",
          "Screen.Skin.Paper.Buttons.CostPanel.Cost", "Screen.Skin.Paper.Buttons.Auto",
          "Screen.Skin.Paper.MedalCard.Stars.4.Add", "Screen.Skin.Paper.MedalCard.Star.NumStars"})
        EXPECT_NE(at(popup, path), nullptr) << path;
    EXPECT_EQ(at(popup, "Screen.Skin.Paper.Buttons.GradeUp")->getSaturation(), 0.0f);

    // The help popup by name, recorded when this program has none.
    if (!PagePrerequisites::findByName("HelpPopup"))
        static PopupCreator<game_test::RecordingPopupFor<HelpPopup, RecordingPopup>> help{"HelpPopup",
                                                                                          {3, 3}};
    popup->_onHelp();
    run(3);
    ASSERT_TRUE(isOpen("HelpPopup"));
}

TEST_F(UpgradeMedal, TapsSelectWhatCompletesTheStepAsFarAsHeld) {
    struct Case {
        const char* why;
        uint32_t target;
        uint64_t held;
        std::vector<std::pair<bool, uint32_t>> taps; // (is a medal, id), the last one checked
        bool changed;
        uint32_t count;
        uint32_t total;
    };
    const Case cases[] = {
        {"70 missing, 20 a token: 4 of 10", kTarget, 10, {{false, uint32_t(kCommonToken)}}, true, 4, 10},
        {"only 2 held", kTarget, 2, {{false, uint32_t(kCommonToken)}}, true, 2, 2},
        {"every token chosen",
         kTarget,
         2,
         {{false, uint32_t(kCommonToken)}, {false, uint32_t(kCommonToken)}},
         false,
         2,
         2},
        {"a stack of 3, third tap",
         kTarget,
         10,
         {{true, kStackOfThree}, {true, kStackOfThree}, {true, kStackOfThree}},
         true,
         3,
         3},
        {"a stack of 3, fourth tap",
         kTarget,
         10,
         {{true, kStackOfThree}, {true, kStackOfThree}, {true, kStackOfThree}, {true, kStackOfThree}},
         false,
         3,
         3},
        {"the preview at the maximum: a new medal",
         kRareTarget,
         10,
         {{false, uint32_t(kRareToken)}, {false, uint32_t(kRareToken)}, {true, kStackOfThree}},
         false,
         0,
         3},
        {"the preview at the maximum: more tokens",
         kRareTarget,
         10,
         {{false, uint32_t(kRareToken)}, {false, uint32_t(kRareToken)}, {false, uint32_t(kCommonToken)}},
         false,
         0,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        setOwned(kCommonToken, c.held);
        UpgradeMedalPopup* popup = open(c.target);
        ASSERT_NE(popup, nullptr);
        Tap last{};
        for (const auto& [isMedal, id] : c.taps)
            last = add(popup, isMedal, id);
        EXPECT_EQ(last.changed, c.changed);
        EXPECT_EQ(last.count, c.count);
        EXPECT_EQ(last.total, c.total);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(UpgradeMedal, MinusTakesEveryTokenButOneMedalAndKeepsTheOrder) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    add(popup, true, kFirstSingle);
    add(popup, true, kStackOfThree);
    add(popup, true, kStackOfThree);
    add(popup, true, kFirstSingle + 1);
    add(popup, false, uint32_t(kCommonToken));
    ASSERT_NE(popup->getSelectedResources().getAmount(kCommonToken), 0u);

    const Tap tokens = remove(popup, false, uint32_t(kCommonToken));
    EXPECT_TRUE(tokens.changed);
    EXPECT_EQ(tokens.count, 0u);
    EXPECT_EQ(tokens.total, 10u);
    EXPECT_EQ(popup->getSelectedResources().getAmount(kCommonToken), 0u);

    const Tap one = remove(popup, true, kStackOfThree);
    EXPECT_EQ(one.count, 1u);
    EXPECT_EQ(one.total, 3u);
    const Tap gone = remove(popup, true, kFirstSingle);
    EXPECT_EQ(gone.count, 0u);
    EXPECT_EQ(lineUids(popup), (std::vector<uint32_t>{kStackOfThree, kFirstSingle + 1}));
}

TEST_F(UpgradeMedal, AutoReachesOneStepFurtherEachPressAndRebuildsTheList) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    const UIElement* list = at(popup, "Screen.Skin.Paper.ItemsList");
    const size_t before = played().size();
    popup->_onAuto();
    EXPECT_EQ(popup->getPreview().grade, 2u);
    EXPECT_NE(at(popup, "Screen.Skin.Paper.ItemsList"), list) << "rebuilt";
    popup->_onAuto();
    EXPECT_EQ(popup->getPreview().tier, int(Medal::Tier::Common));
    EXPECT_EQ(popup->getPreview().grade, 3u);
    EXPECT_EQ(playedSince(before), (std::vector<std::string>{"Equipment_Upgrade_Progress_Add_Auto",
                                                             "Equipment_Upgrade_Progress_Add_Auto"}));
    // The rebuilt list shows what Auto chose.
    const uint64_t tokens = popup->getSelectedResources().getAmount(kCommonToken);
    ASSERT_GT(tokens, 0u);
    UIElement* tokenCell = cell(popup, 1, int(kCommonToken));
    ASSERT_NE(tokenCell, nullptr);
    EXPECT_TRUE(tokenCell->getChild("Selected")->isVisible());
    EXPECT_EQ(text(tokenCell->getChild("Count")), std::to_string(tokens) + "/10");
}

TEST_F(UpgradeMedal, SoundsFollowTheBar) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    const size_t before = played().size();
    add(popup, true, kStackOfThree);
    remove(popup, true, kFirstSingle); // not chosen: the bar stays
    remove(popup, true, kStackOfThree);
    EXPECT_EQ(playedSince(before), (std::vector<std::string>{"Equipment_Upgrade_Progress_Add",
                                                             "Equipment_Upgrade_Progress_Remove"}));
}

TEST_F(UpgradeMedal, ConfirmChecksTheSelectionAndThePriceThenUpgrades) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(InGameNotification::get(), nullptr);
    // Toasts wait for a page to show on.
    Page page;
    PageStateEvent shown{&page, 0};
    event::send<game_event::Id::PageState>(&shown);
    popup->_onConfirm();
    EXPECT_EQ(lastToast(), ui_tools::localize("IDS_EQUIPS_UPGRADE_SELECT_ANY_COMPONENT"));
    // The page goes again: no toast stays over the rest.
    PageStateEvent gone{&page, 1};
    event::send<game_event::Id::PageState>(&gone);
    run(2);
    EXPECT_FALSE(isOpen("YesNoDialog"));

    add(popup, false, uint32_t(kCommonToken));
    EXPECT_EQ(at(popup, "Screen.Skin.Paper.Buttons.GradeUp")->getSaturation(), 1.0f);
    EXPECT_TRUE(at(popup, "Screen.Skin.Paper.Buttons.CostPanel")->isVisible());
    setOwned(ResourceType::Money, 1);
    popup->_onConfirm();
    run(2);
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0], popup->getPreview().price);
    EXPECT_FALSE(isOpen("YesNoDialog"));

    setOwned(ResourceType::Money, 100000);
    popup->_onConfirm();
    run(3);
    const std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    test_support::tapElement(buttons[0]);
    run(3);
    EXPECT_EQ(medal(kTarget)->getGrade(), 2u);
    EXPECT_EQ(owned(kCommonToken), 6u);
    EXPECT_TRUE(popup->getSelectedLines().empty());
    EXPECT_FALSE(popup->getSelectedResources().getAmount(kCommonToken));
    EXPECT_EQ(popup->getPreview().grade, 2u);
    EXPECT_EQ(at(popup, "Screen.Skin.Paper.Buttons.GradeUp")->getSaturation(), 0.0f);
}

TEST_F(UpgradeMedal, ATallConfirmationColumnScrolls) {
    const struct {
        float height;
        bool scrolls;
    } cases[] = {{390.0f, false}, {391.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        UIElement* content = UIElement::create("Content", false);
        UIElement* column = UIElement::create("Column", false);
        column->setSize(glm::vec2(10.0f, c.height));
        UpgradeMedalPopup::_placeConfirmColumn(content, column);
        UIElement* holder = column->getParent();
        ASSERT_NE(holder, nullptr);
        if (c.scrolls) {
            while (holder->getParent() != content)
                holder = holder->getParent();
            EXPECT_EQ(holder->getSize(), glm::vec2(840.0f, 390.0f));
            EXPECT_EQ(holder->getPos(), glm::vec2(0.0f, 3.0f));
        } else {
            EXPECT_EQ(holder, content);
            EXPECT_EQ(column->getPos(), glm::vec2(0.0f, 7.0f));
        }
        content->destroy();
    }
}

TEST_F(UpgradeMedal, TheDialogNamesTheUpgradeAndNoKeepsTheChoice) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    add(popup, true, kStackOfThree);
    add(popup, false, uint32_t(kCommonToken));
    popup->_onConfirm();
    run(3);
    const std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    for (const char* key : {"IDS_MEDALS_UPGRADE_CONFIRM_TITLE", "IDS_MEDALS_UPGRADE_CONFIRM_RESULT",
                            "IDS_MEDALS_UPGRADE_CONFIRM_SOURCE"})
        EXPECT_TRUE(dialogShows(ui_tools::localize(key))) << key;
    test_support::tapElement(buttons[1]);
    run(30);
    EXPECT_FALSE(isOpen("YesNoDialog"));
    EXPECT_EQ(medal(kTarget)->getGrade(), 1u) << "No changes nothing";
    EXPECT_EQ(lineUids(popup), std::vector<uint32_t>{kStackOfThree});
}

TEST_F(UpgradeMedal, TwoGradesGainedFlashTheirStarsEveryTwoSeconds) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    UIElement* stars = at(popup, "Screen.Skin.Paper.MedalCard.Stars");
    ASSERT_NE(stars, nullptr);
    add(popup, true, kRareMaterial); // 200 points: grades 2 and 3
    ASSERT_EQ(popup->getPreview().grade, 3u);
    const auto flashes = [stars] {
        std::vector<size_t> counts;
        for (const char* star : {"0.Add", "1.Add", "2.Add"})
            counts.push_back(childCount(stars->getChildByPath(star)));
        return counts;
    };
    EXPECT_FALSE(stars->getChildByPath("0.Add")->isVisible()) << "a star the medal has";
    EXPECT_TRUE(stars->getChildByPath("1.Add")->isVisible());
    EXPECT_TRUE(stars->getChildByPath("2.Add")->isVisible());
    const std::vector<size_t> flashing{0, 1, 1};
    const std::vector<size_t> quiet{0, 0, 0};
    EXPECT_EQ(flashes(), flashing);
    run(60);
    EXPECT_EQ(flashes(), quiet);
    run(66);
    EXPECT_EQ(flashes(), flashing) << "again at 2 s";
    run(60);
    EXPECT_EQ(flashes(), quiet);
    run(60);
    EXPECT_EQ(flashes(), flashing) << "again at 4 s";
    run(40);
    remove(popup, true, kRareMaterial);
    run(200);
    EXPECT_EQ(flashes(), quiet) << "the next change stops them";
}

TEST_F(UpgradeMedal, ARisePreviewsTheNextTierAndTheMaximumFillsTheBar) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    UIElement* bar = at(popup, "Screen.Skin.Paper.UpgradePointsBar.Bar");
    ASSERT_NE(bar, nullptr);
    const std::string commonBackground = material(at(popup, "Screen.Skin.Paper.MedalCard.Bkg"));
    add(popup, true, kRareMaterial);
    add(popup, true, kRareMaterial + 0);     // a stack of one: refused
    add(popup, false, uint32_t(kRareToken)); // completes grade 3 and rises
    ASSERT_EQ(popup->getPreview().tier, int(Medal::Tier::Rare));
    ASSERT_TRUE(popup->getPreview().tierUpgraded);
    run(2);
    UIElement* bkg = at(popup, "Screen.Skin.Paper.MedalCard.Bkg");
    EXPECT_NE(material(bkg), commonBackground);
    EXPECT_EQ(material(bkg), medal_logic::ui::lib::getCardBackgroundImage(Medal::Tier::Rare));
    EXPECT_NE(bkg->getChild("Add"), nullptr) << "the glow";
    EXPECT_NE(at(popup, "Screen.Skin.Paper.Ability.NextAbility"), nullptr);
    for (const char* star : {"Screen.Skin.Paper.MedalCard.Stars.2", "Screen.Skin.Paper.MedalCard.Stars.3"})
        EXPECT_TRUE(at(popup, star)->isHidden()) << star << ": rare has two grades";
    EXPECT_EQ(barRgb(bar), 0x43FF55u);
    EXPECT_EQ(material(bar->getChildByPath("_content.Image")), "upgrade_arrow_green");

    // Back below the rise: no next ability.
    remove(popup, false, uint32_t(kRareToken));
    EXPECT_EQ(at(popup, "Screen.Skin.Paper.Ability.NextAbility"), nullptr);

    // Up to rare grade 2, the last step there is.
    add(popup, false, uint32_t(kRareToken));
    add(popup, false, uint32_t(kRareToken));
    add(popup, false, uint32_t(kRareToken));
    ASSERT_EQ(popup->getPreview().grade, 2u);
    run(30);
    const std::string maxShort =
        std::string(" <fnt:Tahoma-Bold>") + ui_tools::localize("IDS_COMMON_MAX_SHORT") + "</fnt>";
    const std::string next = text(at(popup, "Screen.Skin.Paper.UpgradePointsBar.Texts.NextGrade"));
    ASSERT_GE(next.size(), maxShort.size());
    EXPECT_EQ(next.substr(next.size() - maxShort.size()), maxShort);
    EXPECT_EQ(barRgb(bar), 0xFFE950u);
    EXPECT_EQ(bar->getProp<UIPBar>()->getValue(), 100.0f);
    EXPECT_EQ(material(bar->getChildByPath("_content.Image")), "upgrade_arrow_yellow");
}

TEST_F(UpgradeMedal, EventTwoFortyFiveRebuildsTheListWithTheChoice) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    add(popup, true, kStackOfThree);
    add(popup, true, kStackOfThree);
    const UIElement* list = at(popup, "Screen.Skin.Paper.ItemsList");
    event::send<game_event::Id::MedalsSummoned>();
    run(2);
    EXPECT_NE(at(popup, "Screen.Skin.Paper.ItemsList"), list);
    UIElement* stack = cell(popup, 0, int(kStackOfThree));
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->getChild("Selected")->isVisible());
    EXPECT_TRUE(stack->getChild("Sub")->isVisible());
    EXPECT_EQ(text(stack->getChild("Count")), "2/3");
    UIElement* other = cell(popup, 0, int(kFirstSingle));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->getChild("Selected")->isVisible());
    EXPECT_EQ(text(other->getChild("Count")), "1");
}

TEST_F(UpgradeMedal, ATapOnACellSelectsIt) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    UIElement* stack = cell(popup, 0, int(kStackOfThree));
    ASSERT_NE(stack, nullptr);
    ASSERT_TRUE(test_support::tapElement(stack));
    run(2);
    EXPECT_EQ(lineUids(popup), std::vector<uint32_t>{kStackOfThree});
    EXPECT_EQ(text(stack->getChild("Count")), "1/3");
}

// The popup drawn over the placeholder art and the game fonts.
class UpgradeMedalFrames : public UpgradeMedal {
protected:
    void SetUp() override {
        UpgradeMedal::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        UpgradeMedal::TearDown();
        frames.setFrameBracket({});
    }
    png_io::Image lastFrame() { return mView.lastPresented()->toImage(false); }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 640};
};

TEST_F(UpgradeMedalFrames, TierRisePreview) {
    UpgradeMedalPopup* popup = open(kTarget);
    ASSERT_NE(popup, nullptr);
    add(popup, true, kRareMaterial);
    add(popup, false, uint32_t(kRareToken));
    ASSERT_TRUE(popup->getPreview().tierUpgraded);
    // Past every animation of the preview, before the stars flash again.
    test_support::runShadingLast(*mView.device(), 90, [this] { frame(); });
    test_support::expectMatchesGolden(lastFrame(), "medal_logic", "upgrade_medal_popup_rise", 2);
}

} // namespace
} // namespace medal_popups_test
