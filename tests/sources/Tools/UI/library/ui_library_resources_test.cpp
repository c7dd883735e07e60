// The resource widgets: icon names, the live "have" panel, cost lines, cards,
// the inventory lists and the watchers that leave with their elements.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/page_for.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/feature_toolkit_hooks.h"

#include <cstdlib>
#include <map>

namespace ui_library_resources_test {

using gameAPI::resource::Type;
using test_support::checkReport;
using test_support::logs;
using ui_library_test::drawnText;
namespace res = ui_lib::resources;

// The open premium shop as the panel sees it: the tabs it was asked for.
class ShopTabsRecorder : public Page, public shop::ui::ShopByHardPopupParams {
public:
    bool isPopup() const override { return true; }
    void _selectTab(ShopType type) override { selected().push_back(type.shopTypeEnum); }
    static std::vector<ShopTypeEnum>& selected() {
        static std::vector<ShopTypeEnum> list;
        return list;
    }
};
PageCreatorOf<game_test::PageFor<shop::ui::ShopByHardPopup, ShopTabsRecorder>> gShopByHardPopup("ShopByHardPopup");

class UILibraryResources : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        ShopTabsRecorder::selected().clear();
        ui_lib::init();
        res::testing::setSources([this](Type t) { return amounts[t]; },
                                 [this](Type t) { return capacities[t]; });
    }
    void TearDown() override {
        res::testing::setSources({}, {});
        UILibraryEngine::TearDown();
    }
    void change(Type type, uint64_t amount) {
        amounts[type] = amount;
        event::send<game_event::Id::ResourceChanged>(int(type));
    }
    static void destroyNow(UIElement* elem) {
        elem->destroy();
        UIElement::_deleteQueued();
    }

    game_test::FeatureToolkitHooks featureHooks;
    std::map<Type, uint64_t> amounts;
    std::map<Type, uint64_t> capacities;
};

TEST_F(UILibraryResources, IconNamesAndColours) {
    EXPECT_EQ(res::getIconName(Type::Gold), "icon_gold");
    EXPECT_EQ(res::getIconName(Type::MoneyPerMinute), "icon_money");
    EXPECT_EQ(res::getIconName(gameAPI::resource::typeFromString("commander_exp_per_minute")),
              res::getIconName(gameAPI::resource::typeFromString("commander_exp")));
    EXPECT_EQ(res::getColor(Type::Gold), 0xFFF8C837u);
    EXPECT_EQ(res::getColor(Type::RareDogTags), 0xFF0ED3FFu);
    EXPECT_EQ(res::getColor(Type::EpicSummonVolume), 0xFFF095FFu);
    EXPECT_EQ(res::getColor(Type::CommonUpgradeToken), 0xFF00B068u);
    EXPECT_EQ(res::getColor(Type::Oil), 0xFF544733u);
}

TEST_F(UILibraryResources, HavePanelFollowsAmountsUntilItsCellsGo) {
    amounts[Type::Gold] = 1500;
    amounts[Type::Steel] = 50;
    capacities[Type::Steel] = 100;
    // Before the basic tutorial ends the add button is locked.
    tutorial_logic::api::TutorialLogic::testing::create();
    UIElement* panel = res::have({Type::Gold, Type::Steel}, {0.0f, 0.0f});
    tutorial_logic::api::TutorialLogic::testing::remove();
    EXPECT_EQ(panel->getName(), "HaveResourcesPanel");
    EXPECT_EQ(panel->getSize().x, 235.0f);
    UIElement* gold = panel->getChild("gold");
    UIElement* steel = panel->getChild("steel");
    ASSERT_TRUE(gold && steel);
    EXPECT_EQ(gold->getSize().x, 110.0f);
    EXPECT_EQ(steel->getPos().x, 130.0f);
    ASSERT_NE(gold->getChild("AddBtn"), nullptr);
    EXPECT_TRUE(gold->getChild("AddBtn")->findProp<UIPButtonLock>()->isLocked());
    EXPECT_EQ(gold->getChild("Bar"), nullptr);
    EXPECT_EQ(steel->getChild("AddBtn"), nullptr);
    ASSERT_NE(steel->getChild("Bar"), nullptr);
    EXPECT_FLOAT_EQ(steel->getChild("Bar")->findProp<UIPBar>()->getValue(), 50.0f);
    EXPECT_EQ(res::_watcherCount(), 2u);

    change(Type::Steel, 80);
    EXPECT_FLOAT_EQ(steel->getChild("Bar")->findProp<UIPBar>()->getValue(), 80.0f);
    EXPECT_EQ(drawnText(), "80");

    destroyNow(panel);
    EXPECT_EQ(res::_watcherCount(), 0u);
    change(Type::Steel, 90);

    // Without a capacity steel has no bar.
    capacities[Type::Steel] = 0;
    UIElement* plain = res::have({Type::Steel}, {0.0f, 0.0f});
    EXPECT_EQ(plain->getSize().x, 105.0f);
    EXPECT_EQ(plain->getChild("steel")->getChild("Bar"), nullptr);
    destroyNow(plain);
    UIElement* empty = res::have({}, {0.0f, 0.0f});
    EXPECT_EQ(empty->getSize().x, 0.0f);
    destroyNow(empty);
}

TEST_F(UILibraryResources, GoldsAddButtonOpensTheShopOrTurnsTheShownOneToGold) {
    std::vector<std::pair<std::string, int>> opened;
    ui_lib::pages::PageHooks hooks;
    hooks.showPopup = [&opened](const char* name, const UniParam<1024u>& param) {
        using Kind = shop::ui::ShopByHardPopupParams::ShopTypeEnum;
        opened.emplace_back(name, param.holds<Kind>() ? static_cast<int>(param.getValue<Kind>()) : -1);
        return true;
    };
    ui_lib::pages::setPageHooks(hooks);
    UIElement* panel = res::have({Type::Gold}, {0.0f, 0.0f});
    UIElement* add = panel->getChild("gold")->getChild("AddBtn");
    ASSERT_NE(add, nullptr);
    add->sendEvent(add, UIPButton::kType, UIPButton::Click, 0);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{"ShopByHardPopup", 2}}));

    page_manager::showPopup("ShopByHardPopup");
    frames.pumpUntil([] { return page_manager::getPopupsCount() == 1; });
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    add->sendEvent(add, UIPButton::kType, UIPButton::Click, 0);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ShopTabsRecorder::selected(), std::vector{shop::ui::ShopByHardPopupParams::ShopTypeEnum::gold});
    page_manager::closePopups(true, true);
    destroyNow(panel);
    ui_lib::pages::setPageHooks({});
}

TEST_F(UILibraryResources, ArenaCoinsShowTheirConfiguredLimit) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(root).addDict("resources_limit").addInt("single_arena_currency", 500);
    ASSERT_TRUE(config::set(28, root, nullptr));
    // The storage capacity is another number and must not show.
    capacities[Type::SingleArenaCurrency] = 40;
    amounts[Type::SingleArenaCurrency] = 1200;
    UIElement* panel = res::have({Type::SingleArenaCurrency}, {0.0f, 0.0f});
    EXPECT_EQ(drawnText(), "1200/500");
    change(Type::SingleArenaCurrency, 130);
    EXPECT_EQ(drawnText(), "130/500");
    destroyNow(panel);

    // Without a limit only the amount shows.
    ASSERT_TRUE(config::set(28, plist::createElement(plist::tDict, nullptr, nullptr, false), nullptr));
    capacities[Type::SingleArenaCurrency] = 0;
    panel = res::have({Type::SingleArenaCurrency}, {0.0f, 0.0f});
    EXPECT_EQ(drawnText(), "130");
    destroyNow(panel);
}

TEST_F(UILibraryResources, WatchRejectsANullElementAndAnInvalidKind) {
    logs().expectLog(checkReport("!\"Fail to \" \"elem != nullptr\" \"\\\" !!!\""));
    res::watch(nullptr, Type::Gold, [](uint64_t, uint64_t) {});
    logs().expectLog(checkReport("!\"Invalid \" \"gameAPI::resource::Type\" \" enum value!!!\""));
    UIElement* elem = ui_lib::empty::create({1.0f, 1.0f}, {0.0f, 0.0f});
    res::watch(elem, Type::Num, [](uint64_t, uint64_t) {});
    EXPECT_EQ(res::_watcherCount(), 0u);
    destroyNow(elem);
}

TEST_F(UILibraryResources, WatchersKeepTheirOrderWhileCellsGoAndCome) {
    std::vector<int> heard;
    std::vector<UIElement*> cells;
    for (int i = 0; i < 6; ++i) {
        cells.push_back(ui_lib::empty::create({1.0f, 1.0f}, {0.0f, 0.0f}));
        res::watch(cells.back(), Type::Gold, [&heard, i](uint64_t, uint64_t) { heard.push_back(i); });
    }
    res::watch(cells[5], Type::Oil, [&heard](uint64_t, uint64_t) { heard.push_back(50); });
    for (int i = 1; i <= 4; ++i)
        destroyNow(cells[size_t(i)]);
    EXPECT_EQ(res::_watcherCount(), 3u);
    // A cell watched again hears after those watched before it.
    res::watch(cells[0], Type::Gold, [&heard](uint64_t, uint64_t) { heard.push_back(10); });
    change(Type::Gold, 7);
    EXPECT_EQ(heard, (std::vector<int>{0, 5, 10}));
    // A call that destroys a later cell keeps that cell's call from running.
    heard.clear();
    res::watch(cells[0], Type::Steel, [&heard, &cells](uint64_t, uint64_t) {
        heard.push_back(0);
        destroyNow(cells[5]);
    });
    res::watch(cells[5], Type::Steel, [&heard](uint64_t, uint64_t) { heard.push_back(5); });
    change(Type::Steel, 1);
    EXPECT_EQ(heard, std::vector<int>{0});
    EXPECT_EQ(res::_watcherCount(), 3u);
    destroyNow(cells[0]);
    EXPECT_EQ(res::_watcherCount(), 0u);
}

// A shut-down run from a static destructor, one made before the watcher list
// (destroyed after it): the list is still there when it drops its entries.
TEST(UILibraryResourcesAtExit, WatchersAreDroppedAfterTheStaticDestructors) {
    EXPECT_EXIT(
        {
            struct LateShutdown {
                ~LateShutdown() { res::_dropWatchers(); }
            };
            static LateShutdown late;
            res::watch(UIElement::create("cell", false), Type::Gold, [](uint64_t, uint64_t) {});
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(UILibraryResources, CheckedCostTurnsBlackOnceThePlayerHasEnough) {
    amounts[Type::Gold] = 50;
    UIElement* panel = res::costV2({{Type::Gold, 100}}, true, {0.0f, 0.0f}, false);
    UIElement* value = panel->findChild("ValueText");
    ASSERT_NE(value, nullptr);
    const UIPText* text = value->findProp<UIPText>();
    // The lacking red is edged dark, drawn as copies under the glyphs.
    const auto expectLacking = [text](bool lacking, const char* when) {
        EXPECT_EQ(text->getColor(), lacking ? 0xFFFF0000u : 0xFF000000u) << when;
        EXPECT_EQ(text->hasOutline(), lacking) << when;
        EXPECT_EQ(text->getOutlineSprite(0) != nullptr, lacking) << when;
    };
    expectLacking(true, "built short");
    change(Type::Oil, 500);
    expectLacking(true, "another kind changed");
    change(Type::Gold, 100);
    expectLacking(false, "enough");
    change(Type::Gold, 20);
    expectLacking(true, "short again");
    destroyNow(panel);

    // Unchecked costs stay black and watch nothing.
    UIElement* unchecked = res::costV2({{Type::Gold, 500}}, false, {0.0f, 0.0f}, false);
    EXPECT_EQ(unchecked->findChild("ValueText")->findProp<UIPText>()->getColor(), 0xFF000000u);
    EXPECT_EQ(res::_watcherCount(), 0u);
    destroyNow(unchecked);
}

TEST_F(UILibraryResources, ZeroAmountsGiveAnEmptyCostPanel) {
    const gameAPI::Resources zero{{Type::Gold, 0}, {Type::Oil, 0}};
    for (UIElement* panel : {res::cost(zero, {0.0f, 0.0f}), res::costV2(zero, true, {0.0f, 0.0f}, true)}) {
        EXPECT_EQ(panel->getName(), "CostPanel");
        EXPECT_EQ(panel->getFirstChild(), nullptr);
        destroyNow(panel);
    }
    // The first style centres its items 60 apart and reds what is missing.
    amounts[Type::Oil] = 10;
    UIElement* panel = res::cost({{Type::Gold, 0}, {Type::Oil, 50}, {Type::Steel, 5}}, {0.0f, 0.0f});
    UIElement* first = panel->getFirstChild();
    ASSERT_TRUE(first && first->getNext());
    EXPECT_EQ(first->getPos().x, -30.0f);
    EXPECT_EQ(first->getNext()->getPos().x, 30.0f);
    destroyNow(panel);
}

TEST_F(UILibraryResources, PerMinuteCardsShowHoursAndTensOfMinutes) {
    const struct {
        uint64_t minutes;
        const char* text;
    } cases[] = {{125, "2h 5m"}, {75, "1h 10m"}, {45, "40m"}, {120, "2h"}, {5, "5m"}};
    for (const auto& c : cases) {
        UIElement* card = res::createCard(Type::MoneyPerMinute, c.minutes, {0.0f, 0.0f}, 1.0f);
        ASSERT_NE(card->getChild("Count"), nullptr);
        EXPECT_EQ(drawnText(), c.text) << c.minutes;
        EXPECT_NE(card->getChild("TimeBg"), nullptr);
        destroyNow(card);
    }
}

TEST_F(UILibraryResources, CardImagesScalesAndFallback) {
    UIElement* half = res::createCard(Type::Gold, 0, {0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(half->getSize(), glm::vec2(128.0f, 128.0f));
    EXPECT_EQ(half->getChild("Image")->findProp<UIPImage>()->getMaterial()->getName(), "res_card_gold_05x");
    EXPECT_EQ(half->getChild("Bkg")->findProp<UIPImage>()->getMaterial()->getName(),
              "icon_equip_card_bkg_legendary");
    EXPECT_EQ(half->getChild("Count"), nullptr);
    destroyNow(half);

    // Money has only a half-size image: its full card shows gold's.
    UIElement* money = res::createCard(Type::Money, 1200, {0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(money->getChild("Image")->findProp<UIPImage>()->getMaterial()->getName(), "res_card_gold");
    EXPECT_EQ(drawnText(), "1.20K");
    destroyNow(money);
    // Radio has no card picture at either size: its half card shows gold's half one.
    UIElement* radio = res::createCard(Type::Radio, 3, {0.0f, 0.0f}, 0.36f);
    EXPECT_EQ(radio->getChild("Image")->findProp<UIPImage>()->getMaterial()->getName(), "res_card_gold_05x");
    destroyNow(radio);

    const struct {
        const char* kind;
        const char* background;
        const char* badge;
    } looks[] = {{"steel", "icon_equip_card_bkg_rare", ""},
                 {"rare_plus_medal_set", "icon_equip_card_bkg_rare", "badge_rare_plus"},
                 {"heroic_plus_summon_volume", "icon_equip_card_bkg_heroic", "badge_heroic_plus"},
                 {"ascended_plus_faction_emblem_set", "icon_equip_card_bkg_ascended", "badge_ascended_plus"},
                 {"common_medal_set", "icon_equip_card_bkg_common", ""},
                 {"crude_random_equipment_set", "icon_equip_card_bkg_crude", ""},
                 {"rare_summon_volume", "icon_equip_card_bkg_crude", ""},
                 {"tournament_point", "icon_equip_card_bkg_crude", ""}};
    for (const auto& l : looks) {
        const res::CardLook look = res::cardLook(gameAPI::resource::typeFromString(l.kind));
        EXPECT_EQ(look.background, l.background) << l.kind;
        EXPECT_EQ(look.badge, l.badge) << l.kind;
    }
    EXPECT_EQ(res::cardLook(Type::SteelPerMinute).image, "res_card_steel");
    // A national emblem shows the faction the resources logic gives it.
    EXPECT_EQ(res::cardLook(Type::FactionEmblemGermany).image, "res_card_faction_emblem_germany");
    EXPECT_EQ(res::cardLook(Type::FactionEmblemUnitedKingdom).image,
              "res_card_faction_emblem_united_kingdom");
    EXPECT_EQ(res::cardLook(Type::EpicSummonVolume).image, "res_card_unit_summon_volume");
}

TEST_F(UILibraryResources, CardCountShrinksAlongItsCurveAndStaysInsideTheCard) {
    UIElement* card = res::createCard(Type::Gold, 1200, {0.0f, 0.0f}, 1.0f);
    UIElement* count = card->getChild("Count");
    ASSERT_NE(count, nullptr);
    UIPResourceCardText* text = count->findProp<UIPResourceCardText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getType(), 36u);
    EXPECT_EQ(text->getBaseSize(), glm::vec2(256.0f, 256.0f));
    EXPECT_EQ(text->getBasePos(), glm::vec2(25.0f, 15.0f));
    const glm::vec2 base = text->getTextSize();
    ASSERT_GT(base.x, 0.0f);

    // Height share → scale; the cosine is even, so below a fifth it grows again.
    const struct {
        float share;
        float scale;
    } cases[] = {{0.6f, 0.5404f}, {0.2f, 0.35f}, {0.1f, 0.3625f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        const glm::vec2 size(256.0f, 256.0f * c.share);
        EXPECT_NEAR(text->scaleFor(size), c.scale, 1e-3f) << c.share;
        card->scaleToSize(size, false);
        EXPECT_NEAR(count->getSize().x, base.x * c.scale, 0.05f) << c.share;
        EXPECT_NEAR(count->getPos().x, 25.0f * c.scale * 0.65f, 1e-3f) << c.share;
        ASSERT_NE(text->getTextSprite(), nullptr);
        EXPECT_NEAR(text->getTextSprite()->getSize().x, base.x * c.scale, 0.05f) << c.share;
    }
    // A card narrower than the text at its curve's scale caps it by the width.
    const glm::vec2 narrow(base.x * 0.5f, 256.0f);
    EXPECT_NEAR(text->scaleFor(narrow), narrow.x / 256.0f * 220.0f / base.x, 1e-4f);
    destroyNow(card);

    // Without a parent nothing is captured and a resize keeps the text as it is.
    UIElement* loose = res::createCountText(true, 0xFF00FF00u);
    UIPResourceCardText* looseText = loose->findProp<UIPResourceCardText>();
    looseText->setText("5m");
    looseText->captureBase();
    EXPECT_EQ(looseText->getBaseSize(), glm::vec2(0.0f));
    EXPECT_EQ(loose->getPos(), glm::vec2(0.0f, 17.0f));
    EXPECT_EQ(looseText->getColor(), 0xFF00FF00u);
    UIElement* holder = ui_lib::empty::create("Holder", {100.0f, 100.0f}, glm::vec2(0.0f));
    holder->addChild(loose);
    ASSERT_NE(looseText->getTextSprite(), nullptr);
    const glm::vec2 before = looseText->getTextSprite()->getSize();
    holder->scaleToSize({50.0f, 50.0f}, false);
    EXPECT_FLOAT_EQ(looseText->scaleFor({50.0f, 50.0f}), 1.0f);
    EXPECT_EQ(looseText->getTextSprite()->getSize(), before);
    destroyNow(holder);
}

TEST_F(UILibraryResources, InventoryCategoriesInTheirOrder) {
    std::vector<std::string> names;
    for (Type type : res::getInventoryTypes({4, 5, 7, -1}))
        names.push_back(gameAPI::resource::typeToString(type));
    EXPECT_EQ(names, (std::vector<std::string>{"blueprint_rare_ussr", "blueprint_rare_america",
                                               "blueprint_rare_germany", "blueprint_rare_united_kingdom",
                                               "faction_emblem_ussr", "faction_emblem_america",
                                               "faction_emblem_germany", "faction_emblem_united_kingdom"}));
    const auto equipment = res::getInventoryTypes({2});
    ASSERT_EQ(equipment.size(), 36u);
    EXPECT_EQ(gameAPI::resource::typeToString(equipment[25]), std::string("common_faction_equipment_set"));
    EXPECT_EQ(gameAPI::resource::typeToString(equipment[35]),
              std::string("ascended_plus_faction_equipment_set"));
    const auto medals = res::getInventoryTypes({3});
    ASSERT_EQ(medals.size(), 24u);
    EXPECT_EQ(gameAPI::resource::typeToString(medals[23]), std::string("ascended_plus_medal_set"));
    for (int category = 0; category <= 6; ++category)
        for (Type type : res::getInventoryTypes({category}))
            EXPECT_LT(int(type), int(Type::Num)) << category;
}

} // namespace ui_library_resources_test
