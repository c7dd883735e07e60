// The shop UI library: the construct layouts of kind sets (rows, keys
// without a row, repeated kinds, rows shorter than the pictures placed), the
// shop a short kind leads to, and restoring purchases with its dialog and its
// link.
#include "tests/sources/Features/Shop/UI/ShopBySoft/soft_shop_fixture.h"

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Tools/UI/library/shop_links.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <utility>

namespace soft_shop_test {
namespace {

using shop::ui::lib::ConstructPlace;
using shop::ui::lib::getConstructLayout;
using test_support::logs;

std::vector<std::pair<glm::vec2, int>> placesOf(const std::vector<ConstructPlace>& places) {
    std::vector<std::pair<glm::vec2, int>> out;
    for (const ConstructPlace& place : places)
        out.emplace_back(place.pos, place.depth);
    return out;
}

TEST(ConstructLayout, KindsMapToTheirRowOrToThreeDefaults) {
    using Places = std::vector<std::pair<glm::vec2, int>>;
    const Places defaults(3, {glm::vec2(0.0f), 10});
    struct Case {
        const char* name;
        std::vector<Type> kinds;
        Places expected;
    };
    const Case cases[] = {
        {"money per minute and gold", {Type::MoneyPerMinute, Type::Gold}, {{{-37, -30}, 1}, {{78, -62}, 2}}},
        {"a kind of no group", {Type::Radio}, defaults},
        {"gold twice is one gold, which has no row", {Type::Gold, Type::Gold}, defaults},
        {"none, gold and oil",
         {Type::Num, Type::Gold, Type::Oil},
         {{{-3, -114}, 10}, {{-26, -30}, 1}, {{80, -71}, 2}}},
        {"commander exp groups with unit exp",
         {Type::CommanderExp, Type::Steel},
         {{{40, -32}, 1}, {{-40, -105}, 2}}},
        {"epic dog tags with gold and money",
         {Type::EpicDogTags, Type::Gold, Type::Money},
         {{{-37, -30}, 1}, {{78, -62}, 2}, {{-3, -114}, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placesOf(getConstructLayout(c.kinds)), c.expected);
    }
}

TEST(ConstructLayout, ARowShorterThanThePicturesIsPaddedWithDefaults) {
    // Gold and money twice: the two-placement row of 0x12, read for three.
    const std::vector<ConstructPlace>& places =
        getConstructLayout({Type::Gold, Type::Money, Type::MoneyPerMinute});
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].pos, glm::vec2(-37.0f, -30.0f));
    EXPECT_EQ(places[2].pos, glm::vec2(0.0f));
    EXPECT_EQ(places[2].depth, 10);
    // Five kinds without a row get five defaults.
    EXPECT_EQ(getConstructLayout({Type::Radio, Type::Radio, Type::Radio, Type::Radio, Type::Radio}).size(),
              5u);
    // The padding never reaches the table: later callers read the rows as
    // they are.
    EXPECT_EQ(getConstructLayout({Type::Gold, Type::Money}).size(), 2u);
    EXPECT_EQ(getConstructLayout({Type::Radio}).size(), 3u);
}

// The first soft shop with the kind on sale, whatever its place among the
// goods; the premium shop's first tab for a kind no soft shop sells.
TEST_F(SoftShopTest, AShortKindLeadsToTheSoftShopThatSellsIt) {
    const std::string folders =
        steelSlot(0) + "slots { cost: 60 resource_type: GOLD index: 1 available_count: 2 reward { "
                       "reward_items { reward_item_type: RESOURCE resource_info { resource_type: MONEY "
                       "amount: 5 } } reward_items { reward_item_type: RESOURCE resource_info { "
                       "resource_type: FOLDERS amount: 3 } } } }";
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, slots(2)}, {ShopType::Fabric, folders}}));
    shop::ui::lib::installToolkitHooks();
    std::vector<std::pair<std::string, int>> opened;
    ui_lib::pages::PageHooks hooks;
    hooks.showPopup = [&opened](const char* name, const UniParam<1024u>& param) {
        opened.emplace_back(name,
                            param.holds<ShopType>() ? static_cast<int>(param.getValue<ShopType>()) : -1);
        return true;
    };
    ui_lib::pages::setPageHooks(hooks);
    for (Type kind : {Type::Folders, Type::Steel, Type::FactionFolders})
        shop_links::openWhereSold(kind);
    PopupPage::installToolkitHooks();
    shop::ui::lib::installToolkitHooks(false);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{"ShopBySoftPopup", int(ShopType::Fabric)},
                                                                {"ShopBySoftPopup", int(ShopType::Main)},
                                                                {"ShopByHardPopup", -1}}));
}

class RestorePurchasesTest : public SoftShopTest {
protected:
    void SetUp() override {
        SoftShopTest::SetUp();
        platform::install::restorePurchases([](platform::PurchaseCallback onDone) {
            restoreDone() = onDone;
            return true;
        });
    }
    static platform::PurchaseCallback& restoreDone() {
        static platform::PurchaseCallback done;
        return done;
    }
    static void finishRestore() {
        ASSERT_NE(restoreDone(), nullptr);
        std::exchange(restoreDone(), nullptr)(nullptr, 0, 0);
    }
};

TEST_F(RestorePurchasesTest, OnlyARestoreThatBroughtSomethingTellsThePlayer) {
    shop::ui::lib::restorePurchases();
    ASSERT_NO_FATAL_FAILURE(finishRestore());
    run(30);
    EXPECT_EQ(top<YesNoDialog>(), nullptr);

    logs().expectLog(test_support::checkReport("!\"Fail to \" \"elem.isValid()\"\" !!!\""));
    UIElement* link = shop::ui::lib::restorePurchasesElem({5.0f, 6.0f});
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getProp<UIPLocalizable>()->getKey(), "IDS_SETTINGS_RESTORE_PURCHASES");
    EXPECT_EQ(link->getPos(), glm::vec2(5.0f, 6.0f));
    click(link);
    storeAnswer("kru_booster_weekly099", purchase::Response::KindRestored, 0);
    ASSERT_NO_FATAL_FAILURE(finishRestore());
    event::send<event::Id::RestoreFinished>();
    run(30);
    const auto* dialog = top<YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParam()->headerKind, 2);
    EXPECT_EQ(std::string(dialog->getParam()->title.data()), "IDS_COMMON_ATTENTION");
    EXPECT_EQ(std::string(dialog->getParam()->text.data()), "IDS_SETTINGS_SUBSCRIPTIONS_RESTORED");
    EXPECT_EQ(dialog->getParam()->buttonCount, 0u);
    link->destroy();
}

} // namespace
} // namespace soft_shop_test
