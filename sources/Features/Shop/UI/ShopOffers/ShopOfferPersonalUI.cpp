#include "sources/Features/Shop/UI/ShopOffers/ShopOfferPersonalUI.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferPersonal.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferUI.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace shop::ui {
namespace {

using gameAPI::RewardItem;
using gameAPI::resource::Type;
using Companion = api::ShopOfferPersonal::CompanionType;

constexpr int kPerRow = 4;
constexpr float kColumnStep = 87.0f;
constexpr float kRowStep = 83.0f;
constexpr float kLastRowY = 88.0f;
constexpr float kItemScale = 0.3f;

// What a configured slot wants: the main item, or a resource item of a type.
struct Want {
    bool mainItem = false;
    Type type = Type::Num;
};

// Slot (1-based) to what it wants, for a reward of `count` items; entries
// outside 1..count or naming no resource are left out, a later entry for a
// slot wins.
std::map<int, Want> readLayout(int count) {
    const plist::Elem root(config::getNum() > ShopOfferPersonalUI::kLayoutsConfig
                               ? config::get(ShopOfferPersonalUI::kLayoutsConfig)
                               : nullptr);
    const plist::Elem layout = root.getElem("layouts").getElem(count <= kPerRow ? "one_row" : "many_rows");
    std::map<int, Want> slots;
    for (plist::Element* const* entry = layout.begin(); entry != layout.end(); ++entry) {
        const plist::Elem elem(*entry);
        const std::string key = elem.getName() ? elem.getName() : "";
        char* rest = nullptr;
        const long parsed = key == "last" ? count : std::strtol(key.c_str(), &rest, 10);
        if (key != "last" && (key.empty() || *rest != '\0'))
            continue;
        if (parsed < 1 || parsed > count)
            continue;
        const std::string value = elem.getString();
        Want want;
        if (value == "main_item")
            want.mainItem = true;
        else if ((want.type = gameAPI::resource::typeFromString(value.c_str())) == Type::Num)
            continue;
        slots[int(parsed)] = want;
    }
    return slots;
}

struct Item {
    RewardItem item;
    bool isMain = false;
};

// The drawn items in their order: commanders, units, medals, equipment,
// resources one per type, operation slides, headquarters levels.
std::vector<Item> orderedItems(const gameAPI::Reward& reward) {
    std::vector<Item> items;
    const auto add = [&](const std::vector<RewardItem>& list) {
        for (const RewardItem& item : list)
            items.push_back({item, item.isPriority()});
    };
    add(reward.getCommanders());
    add(reward.getUnits());
    add(reward.getMedals());
    add(reward.getEquipments());
    gameAPI::Resources resources = reward.getResources();
    resources.merge();
    for (const gameAPI::ResourceInfo& info : resources.entries()) {
        bool isMain = false;
        for (const RewardItem& item : reward.getItems())
            isMain |= item.getType() == RewardItem::Type::Resource && item.getResource().type == info.type &&
                      item.isPriority();
        items.push_back({RewardItem(info), isMain});
    }
    add(reward.getItemsByType(RewardItem::Type::MilitaryOperationSlide));
    add(reward.getItemsByType(RewardItem::Type::HqLevel));
    return items;
}

bool wants(const Want& want, const Item& item) {
    if (want.mainItem)
        return item.isMain;
    return item.item.getType() == RewardItem::Type::Resource && item.item.getResource().type == want.type;
}

glm::vec2 slotPos(int slot, int count) {
    const int m = slot - 1;
    const int row = m / kPerRow;
    const int lastRow = (count - 1) / kPerRow;
    const int rest = count % kPerRow;
    const float x = row == count / kPerRow ? float(m % kPerRow) * kColumnStep - float(rest - 1) * 43.5f
                                           : float(m % kPerRow) * kColumnStep - 130.5f;
    return {x, float(row - lastRow) * kRowStep + kLastRowY};
}

ui_lib::text::Info badgeStyle(Font::Size size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

void addOrBadge(UIElement* card) {
    UIElement* badge = ui_lib::image::create("or_bkg", {0.0f, 40.0f});
    badge->setZOrder(5);
    badge->setAlign(8);
    String label(ui_tools::localize("IDS_COMMON_OR"));
    label.toUpper();
    if (UIElement* text = ui_lib::text::create(label.data(), {800.0f, -1.0f},
                                               badgeStyle(Font::Size::S30, 0xFFFF6000u), {0.0f, 0.0f}, true))
        badge->addChild(text);
    card->addChild(badge);
}

void addBenefitRibbon(UIElement* card, int32_t benefit) {
    UIElement* ribbon = ui_lib::text::createLocalized(
        "IDS_SHOPS_BENEFIT", {{"&value", std::to_string(benefit), {}, false}}, {800.0f, -2.0f},
        badgeStyle(Font::Size::S17, 0xFFFFFFFFu), {35.0f, 37.0f}, true);
    if (!ribbon)
        return;
    ribbon->getProp<UIPText>()->setRotation(45.0f);
    ribbon->setAlign(2);
    card->addChild(ribbon);
}

} // namespace

UIElement* ShopOfferPersonalUI::createOfferItem(api::ShopOfferPersonal* offer, IShopOffersUI* ui) {
    UIElement* card =
        ShopOfferUI::_createOfferItem(offer, ui, ShopOfferUI::Personal, false, ShopOfferUI::kHeight, false);
    const bool hasCompanion = !offer->mCompanionOfferId.empty();
    if (hasCompanion && offer->mCompanionType == Companion::Or) {
        addOrBadge(card);
        _createRewardItems(offer, card);
    } else if (hasCompanion && offer->mCompanionType == Companion::And) {
        _createRewardItems(offer, card);
    } else {
        _createRewardItems(offer, card);
        // A lone card stands centred in the strip.
        card->setAlignAndAnchor(3, 3);
    }
    addBenefitRibbon(card, offer->mBenefit);
    return card;
}

void ShopOfferPersonalUI::_createRewardItems(api::ShopOfferPersonal* offer, UIElement* card) {
    const api::ShopOfferPersonal* personalOffer = offer;
    if (!VANTOR_CHECK(personalOffer))
        return;
    const gameAPI::Reward reward = offer->getReward();
    const int count = int(reward.getNumItems());
    const std::map<int, Want> layout = readLayout(count);
    const std::vector<Item> items = orderedItems(reward);

    std::map<int, const Item*> placed;
    std::vector<const Item*> unplaced;
    for (const Item& item : items) {
        bool found = false;
        for (const auto& [slot, want] : layout)
            if (!placed.count(slot) && wants(want, item)) {
                placed[slot] = &item;
                found = true;
                break;
            }
        if (!found)
            unplaced.push_back(&item);
    }
    for (const Item* item : unplaced) {
        int slot = 1;
        while (slot <= count && placed.count(slot))
            ++slot;
        const bool ok = slot <= count;
        if (!TOLMAR_SOFT_ASSERT(ok))
            continue;
        placed[slot] = item;
    }

    for (const auto& [slot, item] : placed) {
        gameAPI::Reward one;
        one.addItem(item->item, true);
        if (UIElement* elem = ui_lib::reward::availableAt(
                one, slotPos(slot, count), 1, ui_lib::reward::LockedType::None, true, false, kItemScale))
            card->addChild(elem);
    }
}

} // namespace shop::ui
