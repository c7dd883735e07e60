// The offer cards' tests: an owner screen that records every report, the
// shop's stage with the cards' atlases, and readers of a card's tree (its
// localized keys, its button, a tap). Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shop_by_hard_test {

// The owner screen: every report as "<action> <offer id>".
class RecordingOwner : public shop::ui::IShopOffersUI {
public:
    void _onOfferButton(int action, const void* data) override {
        std::string text = std::to_string(action);
        if (action == Buy || action == BuyLocked)
            text += std::string(" ") + static_cast<const String*>(data)->data();
        if (action == ItemCreated)
            created.push_back(static_cast<const UIElement*>(data));
        reports.push_back(text);
    }
    // The offers must go before the shop's pictures do.
    void forgetShownOffers() { mShownOffers.clear(); }
    std::vector<std::string> reports;
    std::vector<const UIElement*> created;
};

// The keys of the localized texts under `elem`, depth first.
inline void collectKeys(const UIElement* elem, std::vector<std::string>& keys) {
    if (const UIPLocalizable* text = elem->findProp<UIPLocalizable>())
        keys.push_back(text->getKey());
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        collectKeys(child, keys);
}

inline bool hasKey(const UIElement* elem, const std::string& key) {
    std::vector<std::string> keys;
    collectKeys(elem, keys);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

inline void tap(UIElement* elem) {
    ASSERT_NE(elem, nullptr);
    elem->sendEvent(elem, UIPButton::kType, UIPButton::Click, 0);
}

// The first child of `root` that holds a button prop.
inline UIElement* buttonOf(UIElement* root) {
    for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
        if (child->hasProp<UIPButton>())
            return child;
    return nullptr;
}

// A chain "ch" of tab "c" with the step texts given, in order.
inline std::string chainState(const std::string& adFields, const std::vector<std::string>& steps) {
    std::string text = "offers { offers_tabs { tab_id: 'c' } } offer_chains { chains { offers_chain_id: 'ch' "
                       "offers_tab { tab_id: 'c' } end_timestamp: " +
                       std::to_string(kEnd) + " " + adFields;
    for (const std::string& step : steps)
        text += " offers { " + step + " }";
    return text + " } }";
}

// One reward item of `type` (a protocol resource name); `main` marks it the
// offer's main item.
inline std::string item(const std::string& type, int amount = 10, bool main = false) {
    return "reward_items { reward_item_type: RESOURCE resource_info { resource_type: " + type +
           " amount: " + std::to_string(amount) + " }" + (main ? " priority: 1" : "") + " } ";
}

// A personal offer `id` of tab "t" with the reward items given.
inline std::string personalText(const std::string& id, const std::vector<std::string>& items,
                                const std::string& fields = "") {
    std::string reward;
    for (const std::string& each : items)
        reward += each;
    return "personal_offers { offer { offer_id: '" + id +
           "' shop_tab_id: 't' purchase_product_id: 'free' available_count: 1 end_timestamp: " +
           std::to_string(kEnd) + " reward { " + reward +
           "} content { localised_backgrounds { url: 'https://cdn.test/" + id +
           ".png' format: 'png' width: 4 height: 4 localization: 1 } } } is_active: true benefit: 30 " +
           fields + " }";
}

inline std::string personalState(const std::vector<std::string>& offerTexts) {
    std::string text = "offers { offers_tabs { tab_id: 't' } } personal_offers { ";
    for (const std::string& each : offerTexts)
        text += each + " ";
    return text + "}";
}

// The premium shop's stage with the cards' atlases; the cards a test keeps
// are destroyed after it.
class OfferCardsTestBase : public ShopByHardTest {
protected:
    void SetUp() override {
        ShopByHardTest::SetUp();
        ASSERT_TRUE(Material::loadAtlas("offer_cards", "packs/features/offer_cards", file::stData));
        ASSERT_TRUE(
            Material::loadAtlas("personal_offer_cards", "packs/features/personal_offer_cards", file::stData));
    }
    void TearDown() override {
        for (UIElement* card : cards)
            UIElement::destroyElement(card);
        owner.forgetShownOffers();
        Material::unloadAtlas("personal_offer_cards");
        Material::unloadAtlas("offer_cards");
        ShopByHardTest::TearDown();
    }
    static shop::api::ShopOffer* offer(const char* id) {
        const std::shared_ptr<shop::api::ShopOffer> found = offers().findOffer(id);
        EXPECT_NE(found, nullptr) << id;
        return found.get();
    }
    UIElement* keep(UIElement* card) {
        cards.push_back(card);
        return card;
    }
    RecordingOwner owner;
    std::vector<UIElement*> cards;
};

} // namespace shop_by_hard_test
