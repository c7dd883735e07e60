// The retention and personal offer cards over offers loaded from owner
// states: the retention button by the offer's progress and server day, and
// the personal reward grid laid out from a "personal_offers" config, with
// its OR badge and lone-card centring.
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferPersonalUI.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferRetentionUI.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferPersonal.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Shop/UI/ShopOffers/offer_cards_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace {

using shop::ui::ShopOfferPersonalUI;
using shop::ui::ShopOfferRetentionUI;

constexpr int64_t kDay = 86400;

// A retention offer "r" of tab "t" sold for `product`, whose first
// `collected` steps were collected at `at`.
std::string retentionState(int collected, int64_t at, const std::string& product = "free") {
    std::string text = "offers { offers_tabs { tab_id: 't' } offers { offer_id: 'r' shop_tab_id: 't' "
                       "offer_type: RETENTION_OFFER purchase_product_id: '" +
                       product + "' gold_price: 9 available_count: 1 end_timestamp: " + std::to_string(kEnd);
    for (int step = 0; step < 3; ++step) {
        text +=
            " reward_list { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
            "amount: 5 } }";
        if (step < collected)
            text += " is_collected: true collected_at: " + std::to_string(at);
        text += " } content_list { localised_backgrounds { url: 'https://cdn.test/r" + std::to_string(step) +
                ".png' format: 'png' width: 4 height: 4 localization: 1 } }";
    }
    return text + " } }";
}

glm::vec4 tint(UIElement* button) {
    return button->getProp<UIPButton>()->getSprite()->getColor();
}

class RetentionCardTest : public OfferCardsTestBase {
protected:
    UIElement* build() {
        auto* retention = dynamic_cast<shop::api::ShopOfferRetention*>(offer("r"));
        EXPECT_NE(retention, nullptr);
        return retention ? keep(ShopOfferRetentionUI::createOfferItem(retention, &owner)) : nullptr;
    }
};

TEST_F(RetentionCardTest, TheButtonFollowsTheOffersProgress) {
    const int64_t today = shop_test::kNow / kDay;
    struct Case {
        const char* name;
        int collected;
        int64_t at;
        std::string product;
        bool endCountDown; // the offer-end count-down on the card
        bool waiting;      // the next-day count-down in the button
        bool reportsBuy;
    };
    const Case cases[] = {
        {"before the purchase", 0, 0, "free", true, false, true},
        {"bought today", 1, shop_test::kNow, "free", false, true, false},
        {"bought yesterday", 1, shop_test::kNow - kDay, "free", false, false, true},
        {"second step days ago", 2, shop_test::kNow - 3 * kDay, "free", false, false, true},
        {"video, bought today", 1, shop_test::kNow, "advertising_offer", false, true, false},
        {"gold, before the purchase", 0, 0, "gold_offer", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(load(retentionState(c.collected, c.at, c.product)));
        owner.reports.clear();
        UIElement* card = build();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(hasKey(card->getChild("Root"), "IDS_SHOPS_AVAILABLE_TIME"), c.endCountDown);
        UIElement* button = buttonOf(card);
        ASSERT_NE(button, nullptr) << "on the card itself";
        EXPECT_EQ(button->getPos(), glm::vec2(0.0f, 160.0f));
        UIElement* wait = button->getChild("Text");
        EXPECT_EQ(wait != nullptr && wait->hasProp<UIPTimer>(), c.waiting);
        if (wait && c.waiting) {
            EXPECT_EQ(
                wait->getProp<UIPText>()->getText(),
                std::string(ui_tools::timeToShortString((today + 1) * kDay - shop_test::kNow, false).data()));
        }
        // Grey only while waiting, colour 1 for a video offer even then.
        const bool video = c.product == "advertising_offer";
        UIElement* look = video       ? ui_lib::button::createColor1(nullptr, {})
                          : c.waiting ? ui_lib::button::createColor4(nullptr, {})
                                      : ui_lib::button::create(nullptr, {});
        keep(look);
        EXPECT_EQ(tint(button), tint(look));
        tap(button);
        const std::vector<std::string> expected =
            c.reportsBuy ? std::vector<std::string>{"0", "2 r"} : std::vector<std::string>{"0"};
        EXPECT_EQ(owner.reports, expected);
    }
}

TEST_F(RetentionCardTest, TheWaitReportsRefreshOnceAtTheNextServerDay) {
    ASSERT_NO_FATAL_FAILURE(load(retentionState(1, shop_test::kNow)));
    ASSERT_NE(build(), nullptr);
    run(5);
    EXPECT_EQ(owner.reports, std::vector<std::string>{"0"}) << "no report while waiting";
    GSProtocol::testing::setServerTime((shop_test::kNow / kDay + 1) * kDay);
    for (int frame = 0; frame < 600 && owner.reports.size() < 2; ++frame)
        run(1);
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"0", "1"}));
    run(120);
    EXPECT_EQ(owner.reports.size(), 2u) << "reported once";
}

// The "personal_offers" config with the two layouts as plist dict bodies.
std::string layouts(const std::string& oneRow, const std::string& manyRows = "") {
    return "<key>layouts</key><dict><key>one_row</key><dict>" + oneRow + "</dict><key>many_rows</key><dict>" +
           manyRows + "</dict></dict>";
}

std::string entry(const std::string& slot, const std::string& value) {
    return "<key>" + slot + "</key><string>" + value + "</string>";
}

// Whether an image of `name` lies under `elem`.
bool hasImage(const UIElement* elem, const std::string& name) {
    if (const UIPImage* image = elem->findProp<UIPImage>();
        image && image->getMaterial() && image->getMaterial()->getName() == String(name.c_str()))
        return true;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (hasImage(child, name))
            return true;
    return false;
}

// Whether a text under `elem` holds `part`.
bool hasTextPart(const UIElement* elem, const std::string& part) {
    // A resource card counts in a text prop of its own.
    if (const UIPResourceCardText* text = elem->findProp<UIPResourceCardText>();
        text && text->getText().find(part) != std::string::npos)
        return true;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (hasTextPart(child, part))
            return true;
    return false;
}

// The resources of the grid tests, each with an amount of its own by which
// its card is told apart.
const std::vector<std::pair<std::string, std::string>> kKinds = {
    {"GOLD", "111"},       {"MONEY", "222"},    {"STEEL", "333"},  {"OIL", "444"},
    {"UNIT_TOKEN", "555"}, {"UNIT_EXP", "666"}, {"FOLDERS", "777"}};

std::string kindItem(size_t index, bool main = false) {
    return item(kKinds[index].first, std::stoi(kKinds[index].second), main);
}

// A drawn reward item: its place and the resource it shows.
struct Placed {
    glm::vec2 pos;
    std::string resource;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
    return out << placed.resource << " at (" << placed.pos.x << ", " << placed.pos.y << ")";
}

class PersonalCardTest : public OfferCardsTestBase {
protected:
    UIElement* build(const char* id = "p") {
        auto* personal = dynamic_cast<shop::api::ShopOfferPersonal*>(offer(id));
        EXPECT_NE(personal, nullptr);
        return personal ? keep(ShopOfferPersonalUI::createOfferItem(personal, &owner)) : nullptr;
    }
    // The card's reward items in child order, each named by the resource
    // of kKinds whose amount it shows.
    static std::vector<Placed> grid(const UIElement* card) {
        std::vector<Placed> placed;
        for (const UIElement* child = card->getFirstChild(); child; child = child->getNext()) {
            if (child->getName() != String("Reward"))
                continue;
            std::string shown = "?";
            for (const auto& [kind, amount] : kKinds)
                if (hasTextPart(child, amount))
                    shown = kind;
            placed.push_back({child->getPos(), shown});
        }
        return placed;
    }
};

TEST_F(PersonalCardTest, TheGridCentresAShortLastRowUnderFullRows) {
    struct Case {
        size_t count;
        std::vector<glm::vec2> places;
    };
    const Case cases[] = {
        {3, {{-87.0f, 88.0f}, {0.0f, 88.0f}, {87.0f, 88.0f}}},
        {4, {{-130.5f, 88.0f}, {-43.5f, 88.0f}, {43.5f, 88.0f}, {130.5f, 88.0f}}},
        {5, {{-130.5f, 5.0f}, {-43.5f, 5.0f}, {43.5f, 5.0f}, {130.5f, 5.0f}, {0.0f, 88.0f}}},
        {7,
         {{-130.5f, 5.0f},
          {-43.5f, 5.0f},
          {43.5f, 5.0f},
          {130.5f, 5.0f},
          {-87.0f, 88.0f},
          {0.0f, 88.0f},
          {87.0f, 88.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::string> items;
        for (size_t i = 0; i < c.count; ++i)
            items.push_back(kindItem(i));
        ASSERT_NO_FATAL_FAILURE(load(personalState({personalText("p", items)})));
        UIElement* card = build();
        ASSERT_NE(card, nullptr);
        std::vector<Placed> expected;
        for (size_t i = 0; i < c.count; ++i)
            expected.push_back({c.places[i], kKinds[i].first});
        EXPECT_EQ(grid(card), expected) << "without layouts the items fill the slots in order";
    }
}

TEST_F(PersonalCardTest, TheLayoutPlacesItsItemsAndIgnoresSlotsItCannotUse) {
    test_support::logs().expectLog(test_support::checkReport("!\"Invalid \" \"Type\" \" name!\""));
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        ShopOfferPersonalUI::kLayoutsConfig,
        layouts(entry("1", "oil") + entry("4", "main_item") + entry("9", "gold") + entry("2", "bogus") +
                    entry("x", "money"),
                entry("last", "gold") + entry("0", "money"))));
    ASSERT_NO_FATAL_FAILURE(load(personalState(
        {personalText("p", {kindItem(0, true), kindItem(1), kindItem(2), kindItem(3)}),
         personalText("five", {kindItem(0), kindItem(1), kindItem(2), kindItem(3), kindItem(4)})})));
    EXPECT_EQ(grid(build("p")), (std::vector<Placed>{{{-130.5f, 88.0f}, "OIL"},
                                                     {{-43.5f, 88.0f}, "MONEY"},
                                                     {{43.5f, 88.0f}, "STEEL"},
                                                     {{130.5f, 88.0f}, "GOLD"}}))
        << "oil by slot 1, the main item by slot 4, the rest in order";
    EXPECT_EQ(grid(build("five")), (std::vector<Placed>{{{-130.5f, 5.0f}, "MONEY"},
                                                        {{-43.5f, 5.0f}, "STEEL"},
                                                        {{43.5f, 5.0f}, "OIL"},
                                                        {{130.5f, 5.0f}, "UNIT_TOKEN"},
                                                        {{0.0f, 88.0f}, "GOLD"}}))
        << "\"last\" of the many rows' layout";
}

TEST_F(PersonalCardTest, ARepeatedResourceIsOneCardInAGridOfTheFullCount) {
    // 111 gold in two parts.
    ASSERT_NO_FATAL_FAILURE(
        load(personalState({personalText("p", {item("GOLD", 100), kindItem(1), item("GOLD", 11)})})));
    EXPECT_EQ(grid(build()), (std::vector<Placed>{{{-87.0f, 88.0f}, "GOLD"}, {{0.0f, 88.0f}, "MONEY"}}));
}

TEST_F(PersonalCardTest, TheBadgeNeedsACompanionAndALoneCardIsCentred) {
    struct Case {
        const char* name;
        std::string fields;
        bool badge;
        bool centred;
    };
    const Case cases[] = {
        {"or with a companion", "companion_type: 'companion_or' companion_offer_id: 'q'", true, false},
        {"or without a companion", "companion_type: 'companion_or'", false, true},
        {"and with a companion", "companion_type: 'companion_and' companion_offer_id: 'q'", false, false},
        {"after a companion", "companion_type: 'companion_after' companion_offer_id: 'q'", false, true},
        {"alone", "", false, true},
    };
    UIElement* centred = keep(UIElement::createChild("Centred", nullptr, 0, false));
    centred->setAlignAndAnchor(3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(load(personalState(
            {personalText("p", {item("GOLD")}, c.fields), personalText("q", {item("MONEY")})})));
        UIElement* card = build();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(hasImage(card, "or_bkg"), c.badge);
        EXPECT_EQ(card->getAlignH() == centred->getAlignH() && card->getAlignV() == centred->getAlignV() &&
                      card->getAnchorH() == centred->getAnchorH() &&
                      card->getAnchorV() == centred->getAnchorV(),
                  c.centred);
        EXPECT_TRUE(hasKey(card, "IDS_SHOPS_BENEFIT"));
    }
}

} // namespace
} // namespace shop_by_hard_test
