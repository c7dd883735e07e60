#include "sources/Tools/UI/library/ui_library_reward.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ui_lib::reward {
namespace ui_library_reward {

using gameAPI::RewardItem;
using ItemType = gameAPI::RewardItem::Type;

std::map<ItemType, CardBuilders>& installedBuilders() {
    static std::map<ItemType, CardBuilders> builders;
    return builders;
}

std::function<UIElement*(unsigned amount, float scale)>& slideCardBuilder() {
    static std::function<UIElement*(unsigned amount, float scale)> builder;
    return builder;
}

std::function<bool(gameAPI::resource::Type)>& resourceSkipped() {
    static std::function<bool(gameAPI::resource::Type)> skipped;
    return skipped;
}

const CardBuilders* buildersOf(ItemType kind) {
    const auto found = installedBuilders().find(kind);
    return found == installedBuilders().end() ? nullptr : &found->second;
}

const char* kindName(ItemType kind) {
    switch (kind) {
    case ItemType::Unit:
        return "unit";
    case ItemType::Commander:
        return "commander";
    case ItemType::Medal:
        return "medal";
    case ItemType::Equipment:
        return "equipment";
    default:
        return "item";
    }
}

// The plain card that stands in for a feature's own: a unit's or a
// commander's carries its faction and type under a "Card" plate, the others'
// carry them directly.
UIElement* plainCard(ItemType kind, const char* image) {
    UIElement* card = empty::create("Card", {256.0f, 256.0f}, glm::vec2(0.0f));
    UIElement* plate = card;
    if (kind == ItemType::Unit || kind == ItemType::Commander) {
        plate = empty::create("Card", {256.0f, 256.0f}, glm::vec2(0.0f));
        card->addChild(plate);
    }
    plate->addChild(image::create("Faction", image, glm::vec2(0.0f)));
    if (UIElement* type =
            text::create("Type", kindName(kind), {220.0f, -1.0f}, text::Info(), {0.0f, 90.0f}, true))
        plate->addChild(type);
    return card;
}

UIElement* cardBack(ItemType kind, int colorTag, float scale, float angle) {
    if (const CardBuilders* builders = buildersOf(kind); builders && builders->back)
        if (UIElement* back = builders->back(colorTag, scale, angle))
            return back;
    UIElement* back = image::create(
        "Back", kind == ItemType::Commander ? "commander_card_shirt" : "card_shirt", glm::vec2(0.0f));
    back->setSize(back->getSize() * scale);
    return back;
}

// The info popup of an item opens with the item's own record: the unit,
// commander, medal or equipment it describes.
void onClickOpen(UIElement* card, const char* popup, const RewardItem& item) {
    UniParam<1024u> param;
    switch (item.getType()) {
    case ItemType::Unit:
        param = UniParam<1024u>(item.getUnit());
        break;
    case ItemType::Commander:
        param = UniParam<1024u>(item.getCommander());
        break;
    case ItemType::Medal:
        param = UniParam<1024u>(item.getMedal());
        break;
    case ItemType::Equipment:
        param = UniParam<1024u>(item.getEquip());
        break;
    default:
        break;
    }
    card->getProp<UIPButton>()->setClickCallback([popup, param] { pages::showPopup(popup, param); });
}

// A pile of two backs and the number of items under it.
UIElement* pile(ItemType kind, int tagA, int tagB, size_t count, float textY) {
    UIElement* holder = empty::create("Empty", {100.0f, 100.0f}, glm::vec2(0.0f));
    UIElement* first = cardBack(kind, tagA, 2.5f, -10.0f);
    first->setPos({-26.67f, -10.0f}, true);
    holder->addChild(first);
    UIElement* second = cardBack(kind, tagB, 2.83f, 15.0f);
    second->setPos({40.0f, -6.67f}, true);
    holder->addChild(second);
    // The count stands below the backs on whatever ground holds the pile: a
    // dark edge keeps it readable there.
    text::Info style;
    style.outline = true;
    if (UIElement* text = text::create(
            "Count", ui_tools::numberToString(static_cast<unsigned long long>(count), true).data(),
            {200.0f, -1.0f}, style, {0.0f, textY}, true))
        holder->addChild(text);
    return holder;
}

struct Holder {
    UIElement* elem;
    bool tall;
};

// The card at the scale, then brought back to its size / scale inside a
// named holder of that size. Resource and slide cards are built at the scale
// (so they pick their half-size pictures); the features' item cards are
// scaled here.
Holder hold(UIElement* card, const char* name, float scale, const RewardItem* item,
            bool builtAtScale = false) {
    if (!builtAtScale)
        card->scaleToSize(card->getSize() * scale, true);
    const glm::vec2 size = card->getSize() / scale;
    card->scaleToSize(size, true);
    UIElement* holder = empty::create(name, size, glm::vec2(0.0f));
    card->setAlignAndAnchor(4, 4);
    holder->addChild(card);
    bool tall = false;
    if (item) {
        holder->getProp<UIPCustomData>()->setRewardItem(*item);
        tall = item->getType() == ItemType::Unit || item->getType() == ItemType::Commander;
    }
    return {holder, tall};
}

void addMark(UIElement* card, const char* image, const glm::vec2& pos, float scale, float alpha, int align) {
    UIElement* mark = image::create(image, pos, scale);
    mark->setZOrder(5);
    mark->setAlpha(alpha, false);
    if (align >= 0)
        mark->setAlignAndAnchor(unsigned(align), unsigned(align));
    card->addChild(mark);
}

} // namespace ui_library_reward

using namespace ui_library_reward;

UIElement* itemCard(const RewardItem& item) {
    if (const CardBuilders* builders = buildersOf(item.getType()); builders && builders->card)
        if (UIElement* card = builders->card(item))
            return card;
    return plainCard(item.getType(), "card_shirt");
}

bool hasCardBuilders(ItemType kind) {
    return buildersOf(kind) != nullptr;
}

void setCardBuilders(ItemType kind, CardBuilders builders) {
    if (builders.card || builders.back)
        installedBuilders()[kind] = std::move(builders);
    else
        installedBuilders().erase(kind);
}

void setSlideCardBuilder(std::function<UIElement*(unsigned amount, float scale)> builder) {
    slideCardBuilder() = std::move(builder);
}

void setResourceSkipped(std::function<bool(gameAPI::resource::Type)> skipped) {
    resourceSkipped() = std::move(skipped);
}

UIElement* available(const gameAPI::Reward& reward, bool expanded, bool showCounts, float scale,
                     const glm::vec2& pos, int perRow, LockedType locked, float columnExtra, float rowExtra,
                     bool includeHidden, CollectedType collected) {
    if (int(locked) < 0 || int(locked) > 3) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "LockedType"
                                " enum value!!!",
                               "value '%d'", int(locked));
        return nullptr;
    }
    UIElement* root = empty::create("Reward", {100.0f, 100.0f}, pos);
    std::vector<Holder> cards;
    int counters[6] = {};
    auto name = [&counters](int slot, int base, const char* pattern) {
        return String(pattern, base + counters[slot]++);
    };

    const struct {
        ItemType kind;
        const char* pattern;
        int slot;
        const char* popup;
    } people[] = {{ItemType::Commander, "CommanderCard_%d", 0, "CommanderEnemyInfoPopup"},
                  {ItemType::Unit, "UnitCard_%d", 1, "UnitInfoSimplePopup"}};
    for (const auto& p : people) {
        const std::vector<RewardItem> items = reward.getItemsByType(p.kind);
        if (items.empty())
            continue;
        if (expanded) {
            for (size_t i = 0; i < items.size(); ++i) {
                UIElement* card = itemCard(items[i]);
                card->setPos({0.0f, -6.67f}, true);
                onClickOpen(card, p.popup, items[i]);
                cards.push_back(hold(card, name(p.slot, 0, p.pattern).data(), scale, &items[i]));
            }
        } else {
            UIElement* stack = pile(p.kind, 3, 1, items.size(), 167.0f);
            cards.push_back(hold(stack, name(p.slot, 0, p.pattern).data(), scale,
                                 items.size() == 1 ? &items[0] : nullptr));
        }
    }
    for (const RewardItem& medal : reward.getMedals()) {
        UIElement* card = itemCard(medal);
        onClickOpen(card, "MedalInfoPopup", medal);
        cards.push_back(hold(card, name(2, 1000, "MedalCard_%d").data(), scale, &medal));
    }
    const std::vector<RewardItem> equipment = reward.getEquipments();
    if (expanded) {
        for (const RewardItem& equip : equipment) {
            UIElement* card = itemCard(equip);
            onClickOpen(card, "EquipInfoPopup", equip);
            cards.push_back(hold(card, name(3, 2000, "EquipCard_%d").data(), scale, &equip));
        }
    } else if (!equipment.empty()) {
        UIElement* stack = pile(ItemType::Equipment, 4, 2, equipment.size(), 140.0f);
        cards.push_back(hold(stack, name(3, 2000, "EquipCard_%d").data(), scale,
                             equipment.size() == 1 ? &equipment[0] : nullptr));
    }
    const gameAPI::Resources rewardResources = reward.getResources();
    const auto& skipped = resourceSkipped();
    for (const gameAPI::ResourceInfo& entry : rewardResources.entries()) {
        using namespace gameAPI::resource;
        const Type type = entry.type;
        if (!includeHidden && skipped && skipped(type))
            continue;
        const uint64_t count = showCounts ? entry.amount : 0;
        UIElement* card = isBadge(type)         ? createBadgeCard(type, glm::vec2(0.0f), scale)
                          : isAvatarFrame(type) ? createAvatarFrameCard(type, glm::vec2(0.0f), scale)
                                                : resources::createCard(type, count, glm::vec2(0.0f), scale);
        if (isEquipmentSet(type) || isFactionEquipmentSet(type) || isMedalSet(type))
            card->getProp<UIPButton>()->setClickCallback(
                [type] { resources::showEquipMedalSetContent(type, true); });
        else
            card->getProp<UIPHint>()->setContent(resources::hintFactory(type), 3, glm::vec2(0.0f),
                                                 glm::vec2(0.0f));
        const RewardItem item(type, entry.amount);
        cards.push_back(hold(card, name(4, 3000, "ResCard_%d").data(), scale, &item, true));
    }
    for (const RewardItem& slide : reward.getItemsByType(ItemType::MilitaryOperationSlide)) {
        UIElement* card =
            slideCardBuilder() ? slideCardBuilder()(unsigned(slide.getCount()), scale) : nullptr;
        if (!card)
            continue;
        cards.push_back(hold(card, name(5, 4000, "SlideCard_%d").data(), scale, &slide, true));
    }

    // Grid.
    const int n = int(cards.size());
    const float w = 300.0f + columnExtra;
    // A per-row count of 0 or less puts every card in one row.
    const int columns = perRow > 0 && n >= perRow ? perRow : n;
    const int rows = columns > 0 ? (n + columns - 1) / columns : 0;
    const float h = w + rowExtra;
    std::vector<float> heights(size_t(rows), h);
    for (int i = 0; i < n; ++i)
        if (cards[size_t(i)].tall)
            heights[size_t(i / columns)] = h + std::max(100.0f - rowExtra, 0.0f);
    const float x0 = -w * float(columns - 1) / 2.0f;
    const float lastShift = w * float(columns * rows - n) / 2.0f;
    float top = 0.0f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns && r * columns + c < n; ++c) {
            UIElement* card = cards[size_t(r * columns + c)].elem;
            card->setAlignAndAnchor(4, 4);
            card->setAlign(1);
            card->getProp<UIPUserData>()->setData(r);
            const float shift = r == rows - 1 ? lastShift : 0.0f;
            card->setPos({x0 + w * float(c) + shift, top + heights[size_t(r)] / 2.0f}, true);
            // Marks.
            if (locked != LockedType::NoMarks && reward.isCollected()) {
                if (collected == CollectedType::Tick) {
                    card->setAlpha(0.5f, true);
                    addMark(card, "check_box_2_marker", {8.0f, -20.0f}, 3.6f, 1.0f, -1);
                } else {
                    addMark(card, "academy_marker_donor", {10.0f, -10.0f}, 2.25f, 1.0f, -1);
                }
            }
            if (locked == LockedType::Large)
                addMark(card, "icon_lock", {0.0f, 18.0f}, 3.0f, 0.5f, -1);
            else if (locked == LockedType::Small)
                addMark(card, "icon_lock", {17.0f, 20.0f}, 1.5f, 1.0f, 8);
            root->addChild(card);
        }
        top += heights[size_t(r)];
    }
    root->setSize({w * float(columns), top});
    // The grid stays where its caller anchored it: keeping the centre would
    // pull a grid anchored at a corner or an edge away from its place.
    if (scale != 1.0f)
        root->scaleToSize(root->getSize() * scale, false);
    return root;
}

UIElement* availableMini(const gameAPI::Reward& reward, const glm::vec2& pos, int perRow, LockedType locked,
                         float rowExtra) {
    return available(reward, true, true, 0.3f, pos, perRow, locked, 0.0f, rowExtra, false,
                     CollectedType::Marker);
}

UIElement* availableAt(const gameAPI::Reward& reward, const glm::vec2& pos, int perRow, LockedType locked,
                       bool showCounts, bool includeHidden, float scale) {
    return available(reward, true, showCounts, scale, pos, perRow, locked, 0.0f, 0.0f, includeHidden,
                     CollectedType::Marker);
}

UIElement* createBadgeCard(gameAPI::resource::Type type, const glm::vec2& pos, float scale) {
    if (!gameAPI::resource::isBadge(type))
        return nullptr;
    UIElement* card = empty::create("ResCard", {256.52f, 256.52f}, pos);
    card->setZOrder(2);
    UIElement* badge = image::create(resources::getIconName(type).c_str(), glm::vec2(0.0f), 2.42f);
    badge->setAlignAndAnchor(4, 4);
    card->addChild(badge);
    UIElement* back = image::create("icon_achievement_back", glm::vec2(0.0f), 2.5652f);
    back->setAlignAndAnchor(4, 4);
    back->setZOrder(-1);
    card->addChild(back);
    card->scaleToSize(card->getSize() * scale, true);
    return card;
}

UIElement* createAvatarFrameCard(gameAPI::resource::Type type, const glm::vec2& pos, float scale) {
    if (!gameAPI::resource::isAvatarFrame(type))
        return nullptr;
    UIElement* card = empty::create("ResCard", {271.36f, 271.36f}, pos);
    card->setZOrder(2);
    UIElement* frame = image::create(resources::getIconName(type).c_str(), glm::vec2(0.0f), 2.56f);
    frame->setAlignAndAnchor(4, 4);
    card->addChild(frame);
    UIElement* line = line::create({256.0f, 256.0f}, glm::vec2(0.0f), 0xFF000000u, 0.4f);
    line->setAlignAndAnchor(4, 4);
    line->setZOrder(-1);
    card->addChild(line);
    card->scaleToSize(card->getSize() * scale, true);
    return card;
}

} // namespace ui_lib::reward
