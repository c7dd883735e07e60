#include "platform/host/store_catalog.h"

#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace store_catalog_test {

TEST(StoreCatalogTest, EachLineIsAProductWithItsDollarPriceAndTitle) {
    std::string error;
    const auto products = host::parseStoreCatalog("# the shop's\n"
                                                  "gold_small 0.99 80 gold  \r\n"
                                                  "\n"
                                                  "   no_ads\t2.5\tNo  ads # a comment\n",
                                                  error);
    ASSERT_TRUE(products) << error;
    ASSERT_EQ(products->size(), 2u);
    EXPECT_EQ((*products)[0].productIdentifier, "gold_small");
    EXPECT_DOUBLE_EQ((*products)[0].price, 0.99);
    EXPECT_EQ((*products)[0].localizedTitle, "80 gold");
    EXPECT_EQ((*products)[1].localizedTitle, "No  ads");
    // The store shows them as the dollar storefront does.
    EXPECT_EQ(store::formatCurrency((*products)[1].price, (*products)[1].priceLocale), "$2.50");
}

TEST(StoreCatalogTest, ABadLineIsRefusedByItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"a 1 A\nb\n", "line 2: needs a price above 0 after the product id"},
                          Case{"a 0 A\n", "line 1: needs a price above 0 after the product id"},
                          Case{"a -1 A\n", "line 1: needs a price above 0 after the product id"},
                          Case{"a 1.5x A\n", "line 1: needs a price above 0 after the product id"},
                          Case{"a nan A\n", "line 1: needs a price above 0 after the product id"},
                          Case{"a 1\n", "line 1: needs a title after the price"},
                          Case{"a 1 A\n# b\na 2 B\n", "line 3: product 'a' is listed twice"}}) {
        std::string error;
        EXPECT_FALSE(host::parseStoreCatalog(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(StoreCatalogTest, TheBundlesCatalogueSellsTheNoAdsOfferAndGoldPacks) {
    std::ifstream in(host::storeCatalogPath(test_support::sourceDir()));
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto products = host::parseStoreCatalog(text.str(), error);
    ASSERT_TRUE(products) << error;
    std::vector<std::string> ids;
    for (const store::Product& product : *products)
        ids.push_back(product.productIdentifier);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "kru_ads_off"), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "krugold099"), ids.end());
}

} // namespace store_catalog_test
