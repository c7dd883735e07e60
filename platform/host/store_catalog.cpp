#include "platform/host/store_catalog.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace host {
namespace {

// The catalogue's prices are those of the dollar storefront.
constexpr const char* kPriceLocale = "en_US";

bool parsePrice(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno || end == text.c_str() || *end || !std::isfinite(value) || value <= 0)
        return false;
    out = value;
    return true;
}

} // namespace

std::string storeCatalogPath(const std::string& bundleDir) {
    return bundleDir + "/data/store_catalog.txt";
}

std::optional<std::vector<store::Product>> parseStoreCatalog(const std::string& text, std::string& error) {
    std::vector<store::Product> products;
    std::set<std::string> ids;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        store::Product product;
        std::string price;
        if (!(words >> product.productIdentifier))
            continue;
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (!(words >> price) || !parsePrice(price, product.price))
            return fail("needs a price above 0 after the product id");
        std::getline(words >> std::ws, product.localizedTitle);
        product.localizedTitle.erase(product.localizedTitle.find_last_not_of(" \t\r") + 1);
        if (product.localizedTitle.empty())
            return fail("needs a title after the price");
        if (!ids.insert(product.productIdentifier).second)
            return fail("product '" + product.productIdentifier + "' is listed twice");
        product.priceLocale = kPriceLocale;
        products.push_back(std::move(product));
    }
    return products;
}

} // namespace host
