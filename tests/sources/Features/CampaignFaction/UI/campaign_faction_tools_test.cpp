// The faction campaign's slide card (images by scale, the amount), its hint,
// the help popup it asks for, and the operations' text keys.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/CampaignFaction/UI/campaign_faction_tools.h"
#include "sources/Tools/UI/library/neighbour_values.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "tests/sources/Tools/UI/library/ui_library_extras_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <string>
#include <utility>
#include <vector>

namespace campaign_faction_tools_test {

using Operation = campaign_faction::api::CampaignFactionMilitaryOperations::Type;
using test_support::checkReport;
using test_support::logs;
using ui_library_test::drawnText;

class FactionCampaignTools : public ui_library_test::ExtrasEngine {
protected:
    void TearDown() override {
        ui_lib::pages::setHelpHook({});
        ExtrasEngine::TearDown();
    }
    static std::string imageOf(UIElement* elem) {
        const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
        return image && image->getMaterial() ? image->getMaterial()->getName().data() : "-";
    }
};

TEST_F(FactionCampaignTools, SlideCardsTakeTheHalfSizeImageWhenSmall) {
    const struct {
        float scale;
        const char* image;
        float side;
        float imageSide;
    } cases[] = {{1.0f, "res_card_slide", 256.0f, 128.0f},
                 {0.5f, "res_card_slide_05x", 128.0f, 64.0f},
                 {0.3f, "res_card_slide_05x", 76.8f, 38.4f}};
    for (const auto& c : cases) {
        UIElement* card = campaign_faction::ui::createSlideCard(1, {5.0f, 6.0f}, c.scale);
        EXPECT_EQ(card->getName(), String("SlideCard"));
        EXPECT_EQ(card->getZOrder(), 2);
        EXPECT_FLOAT_EQ(card->getSize().x, c.side) << c.scale;
        EXPECT_FLOAT_EQ(card->getSize().y, c.side) << c.scale;
        UIElement* image = card->getChild("Image");
        EXPECT_EQ(imageOf(image), c.image);
        EXPECT_FLOAT_EQ(image->getSize().x, c.imageSide) << c.scale;
        EXPECT_EQ(image->getZOrder(), 0);
        UIElement* back = card->getChild("Bkg");
        EXPECT_EQ(imageOf(back), "icon_equip_card_bkg_crude");
        EXPECT_EQ(back->getZOrder(), -1);
        // One slide shows no amount.
        EXPECT_EQ(card->getChild("Amount"), nullptr);
        destroyNow(card);
    }
}

TEST_F(FactionCampaignTools, SlideCardsShowAnAmountAboveOneInTheBottomLeftCorner) {
    UIElement* card = campaign_faction::ui::createSlideCard(3, {0.0f, 0.0f}, 1.0f);
    UIElement* amount = card->getChild("Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(drawnText(), "x3");
    EXPECT_EQ(amount->getPos(), glm::vec2(10.0f, 3.0f));
    EXPECT_EQ(amount->getAlignH() + 3 * amount->getAlignV(), 6u);
    EXPECT_EQ(amount->getAnchorH() + 3 * amount->getAnchorV(), 6u);
    EXPECT_EQ(amount->getZOrder(), 4);
    const UIPText* text = amount->findProp<UIPText>();
    EXPECT_EQ(std::string(text->getFontName().data()), "Tahoma-Bold");
    EXPECT_EQ(text->getColor(), 0xFFFFFFFFu);
    EXPECT_NE(text->getShadowSprite(), nullptr);
    // The builder's defaults are back afterwards.
    EXPECT_EQ(ui_tools::getDefaultAlign(), unsigned(UIElement::Align::Center));
    destroyNow(card);
}

TEST_F(FactionCampaignTools, RewardGridsShowSlidesAsSlideCardsWithTheirHint) {
    gameAPI::Reward reward;
    reward.addItem(gameAPI::RewardItem(3u), false);
    // Without the campaign's cards a slide has none.
    ui_lib::reward::setSlideCardBuilder({});
    UIElement* plain =
        ui_lib::reward::available(reward, true, true, 1.0f, {0.0f, 0.0f}, 3, ui_lib::reward::LockedType::None,
                                  0.0f, 0.0f, false, ui_lib::reward::CollectedType::Marker);
    EXPECT_EQ(plain->getChild("SlideCard_4000"), nullptr);
    destroyNow(plain);
    campaign_faction::ui::installToolkitParts();
    UIElement* grid =
        ui_lib::reward::available(reward, true, true, 1.0f, {0.0f, 0.0f}, 3, ui_lib::reward::LockedType::None,
                                  0.0f, 0.0f, false, ui_lib::reward::CollectedType::Marker);
    UIElement* holder = grid->getChild("SlideCard_4000");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->findProp<UIPCustomData>()->getRewardItem().getCount(), 3u);
    UIElement* card = holder->getChild("SlideCard");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->findProp<UIPHint>(), nullptr);
    EXPECT_EQ(imageOf(card->getChild("Image")), "res_card_slide");
    EXPECT_FLOAT_EQ(card->getSize().x, 256.0f);
    EXPECT_NE(card->getChild("Amount"), nullptr);
    destroyNow(grid);

    // A small grid's card takes the half-size image, back to its full size in
    // the grid, which then scales as a whole.
    grid = ui_lib::reward::available(reward, true, true, 0.35f, {0.0f, 0.0f}, 0,
                                     ui_lib::reward::LockedType::None, 0.0f, 0.0f, false,
                                     ui_lib::reward::CollectedType::Marker);
    holder = grid->getChild("SlideCard_4000");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(imageOf(holder->findChild("Image")), "res_card_slide_05x");
    EXPECT_NEAR(holder->getSize().x, 256.0f * 0.35f, 0.01f);
    destroyNow(grid);
    ui_lib::reward::setSlideCardBuilder({});
    neighbour_values::setFuelDailyLoginLimitRead(nullptr);
}

TEST_F(FactionCampaignTools, TheFuelCanHintTellsTheDailyLoginLimitOfTheCampaignsConfig) {
    game_test::installConfigText(34, "<key>fuel_rewards</key><dict><key>daily_login_limit</key>"
                                     "<integer>5</integer></dict>");
    const auto fuelHint = [] {
        return localization_tool::getLocalizedDesc(gameAPI::resource::Type::FuelCan);
    };
    // Without the campaign's read the hint says 0.
    neighbour_values::setFuelDailyLoginLimitRead(nullptr);
    EXPECT_EQ(fuelHint().substr(fuelHint().size() - 9), "at most 0") << fuelHint();
    campaign_faction::ui::installToolkitParts();
    const std::string fuel = fuelHint();
    EXPECT_EQ(fuel.rfind("Next in ", 0), 0u) << fuel;
    EXPECT_EQ(fuel.substr(fuel.size() - 9), "at most 5") << fuel;
    neighbour_values::setFuelDailyLoginLimitRead(nullptr);
    ui_lib::reward::setSlideCardBuilder({});
}

TEST_F(FactionCampaignTools, TheSlideHintAndTheCampaignHelp) {
    UIElement* hint = campaign_faction::ui::slideCardHintFactory()();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(drawnText(), "Opens one slide of a military operation.");
    destroyNow(hint);

    // Without the page calls nothing opens.
    campaign_faction::ui::showFactionCampaignHelp();
    std::vector<std::pair<std::string, std::string>> shown;
    ui_lib::pages::setHelpHook([&shown](const char* title, const char* text) {
        shown.emplace_back(title, text);
        return true;
    });
    campaign_faction::ui::showFactionCampaignHelp();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "IDS_CAMPAIGN_FACTION_NAME");
    EXPECT_EQ(shown[0].second, "IDS_CAMPAIGN_FACTION_HELP_TEXT");
}

TEST_F(FactionCampaignTools, OperationKeysAreTheirNamesInCapitals) {
    const std::pair<Operation, const char*> cases[] = {{Operation::Elninskaya, "IDS_IRI_ELNINSKAYA"},
                                                       {Operation::VisloOderskaya, "IDS_IRI_VISLO_ODERSKAYA"},
                                                       {Operation::OmahaBeach, "IDS_IRI_OMAHA_BEACH"},
                                                       {Operation::Plunder, "IDS_IRI_PLUNDER"}};
    for (const auto& [operation, key] : cases)
        EXPECT_STREQ(campaign_faction::ui::getMilitaryOperationKey(operation), key);

    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    EXPECT_STREQ(campaign_faction::ui::getMilitaryOperationKey(Operation::Num), "IDS_IRI_");
    EXPECT_TRUE(logs().contains("value '20'"));
}

} // namespace campaign_faction_tools_test
