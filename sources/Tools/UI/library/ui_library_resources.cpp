#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"
#include "sources/Tools/UI/library/ui_library_resources_hints.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/neighbour_values.h"
#include "sources/Tools/UI/library/shop_links.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace ui_lib::resources {
namespace ui_library_resources {

using gameAPI::resource::typeFromString;
using gameAPI::resource::typeToString;

struct Watcher {
    UIElement* elem;
    Type type;
    WatchCallback callback;
    bool live;
};

// Entries in registration order, with the live ones of each element indexed,
// so that a page of many watched cells neither scans the list for every
// destroyed cell nor for every call it makes.
struct State {
    std::vector<Watcher> watchers;
    std::unordered_map<UIElement*, std::vector<size_t>> byElement;
    size_t dead = 0;
    std::function<uint64_t(Type)> amountSource;
    std::function<uint64_t(Type)> capacitySource;
    std::function<void(const gameAPI::ResourceInfo&)> infoOpener;
};

// Never destroyed: elements released and the library shut down at exit may
// come after the static destructors.
State& state() {
    static State* s = new State;
    return *s;
}

void compactWatchers() {
    State& st = state();
    std::erase_if(st.watchers, [](const Watcher& w) { return !w.live; });
    st.dead = 0;
    st.byElement.clear();
    for (size_t i = 0; i < st.watchers.size(); ++i)
        st.byElement[st.watchers[i].elem].push_back(i);
}

void forgetWatchersOf(UIElement* gone) {
    State& st = state();
    const auto found = st.byElement.find(gone);
    if (found == st.byElement.end())
        return;
    for (size_t index : found->second) {
        st.watchers[index].live = false;
        st.watchers[index].callback = nullptr;
        ++st.dead;
    }
    st.byElement.erase(found);
    // Once half the list is dead it is compacted: removal stays amortised O(1).
    if (st.dead * 2 > st.watchers.size())
        compactWatchers();
}

bool isValid(Type type) {
    return int(type) >= 0 && type < Type::Num;
}

std::string key(Type type) {
    return isValid(type) ? typeToString(type) : "";
}

std::string withoutPerMinute(std::string name) {
    for (size_t at = name.find("_per_minute"); at != std::string::npos; at = name.find("_per_minute"))
        name.erase(at, std::strlen("_per_minute"));
    return name;
}

bool inList(const std::string& name, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return name == item; });
}

bool isSetFamily(Type type) {
    using namespace gameAPI::resource;
    return isRandomEquipmentSet(type) || isEquipmentSet(type) || isFactionEquipmentSet(type) ||
           isRandomMedalSet(type) || isMedalSet(type) || isFactionEmblemSet(type) ||
           isRandomFactionEmblemSet(type);
}

// The tier prefix of a set or summon volume's key and whether a "plus" follows.
std::pair<std::string, bool> tierPrefix(const std::string& name) {
    for (const char* tier : {"ascended", "heroic", "legendary", "epic", "rare", "common", "crude"}) {
        const std::string t = tier;
        if (name.rfind(t + "_", 0) == 0)
            return {t, name.rfind(t + "_plus_", 0) == 0};
    }
    return {"", false};
}

bool hasAddButton(Type type) {
    return type == Type::Gold || type == Type::RatingArenaAttackToken ||
           key(type) == "event_multiplier_common" || key(type) == "event_multiplier_rare";
}

text::Info boldStyle(Font::Size size, uint32_t color) {
    text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    return style;
}

UIElement* clickable(UIElement* elem, std::function<void()> action) {
    elem->getProp<UIPButton>()->setClickCallback(std::move(action));
    return elem;
}

void setHint(UIElement* elem, hint::Factory factory, uint32_t placement) {
    elem->getProp<UIPHint>()->setContent(std::move(factory), placement, glm::vec2(0.0f), glm::vec2(0.0f));
}

std::function<void()> tapAction(Type type) {
    if (type == Type::Gold)
        return [] {
            // A shop already on top turns to the gold tab instead of opening twice.
            if (!shop_links::turnTopPremiumToGold())
                shop_links::openPremiumGold();
        };
    if (type == Type::RatingArenaAttackToken)
        return &shop_links::openSoftArena;
    if (gameAPI::resource::isEventMultiplier(type))
        return &shop_links::openSoft;
    return {};
}

std::string haveText(Type type, uint64_t amount) {
    if (type == Type::SingleArenaCurrency) {
        const uint64_t limit = PlayerProfile::getResourceLimit(type);
        const std::string have = std::to_string(amount);
        return limit == std::numeric_limits<uint64_t>::max() ? have : have + "/" + std::to_string(limit);
    }
    return ui_tools::numberToString(static_cast<unsigned long long>(amount), true).data();
}

// "%uh %um" of a duration in minutes, the minutes rounded down to tens above 10.
std::string durationText(uint64_t minutes) {
    uint64_t m = minutes % 60;
    if (m > 10)
        m -= m % 10;
    const std::string hour = ui_tools::localize("IDS_COMMON_TIME_HOUR_SHORT");
    const std::string minute = ui_tools::localize("IDS_COMMON_TIME_MINUTE_SHORT");
    if (minutes >= 60) {
        std::string out = std::to_string(minutes / 60) + hour;
        return m == 0 ? out : out + " " + std::to_string(m) + minute;
    }
    return std::to_string(m) + minute;
}

UIElement* haveCell(Type type, float x) {
    const bool withAdd = hasAddButton(type);
    const float width = withAdd ? 110.0f : 85.0f;
    const bool golden =
        type == Type::Gold || type == Type::GoldSingleArenaTicket || type == Type::SingleArenaLeaguePoint;
    UIElement* cell = line::create(key(type).c_str(), {width, 25.0f}, {x, 0.0f}, 0xFF000000u, 0.35f);
    cell->setZOrder(1);
    cell->setAlignAndAnchor(5, 5);
    const uint64_t amount = playerAmount(type);
    if (type == Type::Steel) {
        if (const uint64_t capacity = storageCapacity(type)) {
            UIElement* bar = empty::create("Bar", {83.0f, 23.0f}, glm::vec2(0.0f));
            bar->setZOrder(1);
            UIPBar* prop = bar->getProp<UIPBar>();
            prop->setup("res_bar", nullptr, nullptr, UIPBar::LeftToRight, false, 0.0f);
            prop->setColor(0xFFB7C4E0u);
            prop->setValue(std::clamp(float(amount) * 100.0f / float(capacity), 0.0f, 100.0f));
            cell->addChild(bar);
        }
    }
    UIElement* text = text::create("Text", haveText(type, amount).c_str(), {64.0f, -1.0f},
                                   boldStyle(Font::Size::S15, golden ? 0xFFFFE950u : 0xFFFFFFFFu),
                                   {withAdd ? -3.0f : 7.0f, 0.0f}, true);
    if (text)
        cell->addChild(text);
    watch(cell, type, [cell, type](uint64_t now, uint64_t capacity) {
        if (UIElement* label = cell->getChild("Text"))
            label->getProp<UIPText>()->setText(haveText(type, now).c_str());
        if (type == Type::Steel && capacity != 0)
            if (UIElement* bar = cell->getChild("Bar"))
                bar->getProp<UIPBar>()->setValue(float(now) / float(capacity) * 100.0f);
    });
    UIElement* icon = image::create("Icon", getIconName(type).c_str(), glm::vec2(0.0f), 0.4f);
    icon->setZOrder(1);
    icon->setAlign(3);
    cell->addChild(icon);
    if (withAdd) {
        UIElement* add = empty::create("AddBtn", glm::vec2(10.0f), {12.0f, 2.0f});
        add->setZOrder(0);
        add->setAlign(5);
        ui_tools::createButton(add, {22.0f, 23.0f}, "btn_plus");
        UIPButton* button = add->getProp<UIPButton>();
        button->setTouchPadding({10.0f, 20.0f});
        button->setClickSound("ui_button_add_bucks");
        button->setClickCallback(tapAction(type));
        add->getProp<UIPButtonLock>()->lock();
        cell->addChild(add);
    }
    setHint(cell, cellHintFactory(type, withAdd ? tapAction(type) : std::function<void()>()), 0);
    return cell;
}

constexpr uint32_t kCostBlack = 0xFF000000u;
constexpr uint32_t kLackingRed = 0xFFFF0000u;

// Red stands out from none of the cost panels' mid browns and greys:
// a lacking amount is edged dark.
void paintCost(UIPText* text, bool lacking) {
    text->setColor(lacking ? kLackingRed : kCostBlack);
    if (lacking)
        text->setOutline(1, kCostBlack);
    else
        text->clearOutline();
}

// The item of a costV2 line: the icon scaled to a height of 38 and the value.
UIElement* costItem(const char* icon, const std::string& value, bool lacking) {
    UIElement* holder = empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    UIElement* row = empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    UIElement* image = image::create(icon, glm::vec2(0.0f));
    const glm::vec2 natural = image->getSize();
    if (natural.y > 0.0f)
        image->setSize(natural * (38.0f / natural.y));
    row->addChild(image);
    row->addChild(empty::create(glm::vec2(3.0f), glm::vec2(0.0f)));
    text::Info style = boldStyle(Font::Size::S20, lacking ? kLackingRed : kCostBlack);
    style.outline = lacking;
    style.outlineColor = kCostBlack;
    if (UIElement* text =
            text::create("ValueText", value.c_str(), {200.0f, 30.0f}, style, glm::vec2(0.0f), true))
        row->addChild(text);
    holder->addChild(row);
    holder->setSize(row->getSize() + glm::vec2(20.0f, 0.0f));
    return holder;
}

bool lacks(Type type, uint64_t need, bool check) {
    return check && playerAmount(type) < need;
}

} // namespace ui_library_resources

using namespace ui_library_resources;

std::string getIconName(Type type) {
    return "icon_" + withoutPerMinute(key(type));
}

uint32_t getColor(Type type) {
    const std::string name = key(type);
    if (type == Type::Gold)
        return 0xFFF8C837u;
    if (inList(name, {"folders", "rare_upgrade_token", "rare_dog_tags", "commander_rare_dog_tags",
                      "medal_token_rare"}))
        return 0xFF0ED3FFu;
    if (inList(name, {"faction_folders", "epic_dog_tags", "epic_summon_volume", "commander_epic_dog_tags",
                      "commander_faction_folders"}))
        return 0xFFF095FFu;
    if (inList(name, {"common_upgrade_token", "medal_token_common"}))
        return 0xFF00B068u;
    return 0xFF544733u;
}

hint::Factory hintFactory(Type type) {
    if (gameAPI::resource::isSummonVolume(type))
        return summonVolumeHintFactory(type);
    return hint::hintFactory(localization_tool::getLocalizedName(type).c_str(),
                             localization_tool::getLocalizedDesc(type).c_str(), {});
}

void watch(UIElement* elem, Type type, WatchCallback callback) {
    if (!elem) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "elem != nullptr"
                            "\" !!!");
        return;
    }
    if (!isValid(type)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "gameAPI::resource::Type"
                                " enum value!!!",
                               "value '%d'", int(type));
        return;
    }
    elem->getProp<UIPDestroyCallback>()->setCallback(forgetWatchersOf);
    State& st = state();
    st.byElement[elem].push_back(st.watchers.size());
    st.watchers.push_back({elem, type, std::move(callback), true});
}

void _onResourceChanged(int changed) {
    const Type type = Type(changed);
    if (!isValid(type))
        return;
    const uint64_t amount = playerAmount(type);
    const uint64_t capacity = storageCapacity(type);
    // A callback may build or destroy watched elements: walk a copy of the
    // matching entries and skip those that left meanwhile.
    std::vector<std::pair<UIElement*, WatchCallback>> due;
    for (const Watcher& w : state().watchers)
        if (w.live && w.type == type)
            due.emplace_back(w.elem, w.callback);
    for (auto& [elem, callback] : due)
        if (state().byElement.contains(elem) && callback)
            callback(amount, capacity);
}

void _dropWatchers() {
    state().watchers.clear();
    state().byElement.clear();
    state().dead = 0;
}

size_t _watcherCount() {
    return state().watchers.size() - state().dead;
}

uint64_t playerAmount(Type type) {
    if (state().amountSource)
        return state().amountSource(type);
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? PlayerProfile::getResources().getAmount(type) : 0;
}

uint64_t storageCapacity(Type type) {
    if (state().capacitySource)
        return state().capacitySource(type);
    // 0 stands for no limit here: no bar.
    const auto* base = war_base::api::WarBaseFacts::get();
    const uint64_t capacity = base ? base->getStorageCapacity(int(type)) : 0;
    return capacity == war_base::api::WarBaseFacts::kUnlimited ? 0 : capacity;
}

UIElement* have(const std::vector<Type>& resources, const glm::vec2& pos) {
    UIElement* panel = empty::create("HaveResourcesPanel", glm::vec2(10.0f), glm::vec2(0.0f));
    panel->setAlignAndAnchor(5, 5);
    panel->setPos(pos, true);
    float s = 0.0f;
    for (Type type : resources) {
        if (!isValid(type))
            continue;
        UIElement* cell = haveCell(type, s);
        panel->addChild(cell);
        s += cell->getSize().x + 20.0f;
    }
    panel->setSize({s, 10.0f});
    return panel;
}

UIElement* cost(const gameAPI::Resources& resources, const glm::vec2& pos) {
    UIElement* panel = empty::create("CostPanel", glm::vec2(10.0f), pos);
    std::vector<gameAPI::ResourceInfo> items;
    for (const auto& entry : resources.entries())
        if (entry.amount != 0)
            items.push_back(entry);
    const float first = -float(items.size() > 0 ? items.size() - 1 : 0) * 30.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        const Type type = items[i].type;
        UIElement* item = empty::create("Item", {60.0f, 70.0f}, {first + 60.0f * float(i), 0.0f});
        item->setZOrder(1);
        setHint(item, hintFactory(type), 3);
        item->addChild(image::create("Icon", getIconName(type).c_str(), {0.0f, -10.0f}, 0.45f));
        const uint32_t color = playerAmount(type) < items[i].amount ? 0xFFFF0000u
                               : type == Type::Gold                 ? 0xFFFFE950u
                                                                    : 0xFFFFFFFFu;
        UIElement* text = empty::create("Text", glm::vec2(10.0f), {0.0f, 20.0f});
        ui_tools::createTextWithShadow(
            text, ui_tools::numberToString(static_cast<unsigned long long>(items[i].amount), true).data(), 18,
            {55.0f, 30.0f}, color, 1, "Tahoma-Bold", 1);
        item->addChild(text);
        panel->addChild(item);
    }
    return panel;
}

UIElement* costV2(const gameAPI::Resources& resources, bool check, int64_t seconds, const glm::vec2& pos,
                  bool shortened) {
    UIElement* panel = empty::create("CostPanel", glm::vec2(10.0f), pos);
    UIPLayout* layout = panel->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    for (const auto& entry : resources.entries()) {
        if (entry.amount == 0)
            continue;
        const Type type = entry.type;
        const uint64_t need = entry.amount;
        const std::string value =
            ui_tools::numberToString(static_cast<unsigned long long>(need), shortened).data();
        UIElement* item = costItem(getIconName(type).c_str(), value, lacks(type, need, check));
        setHint(item, hintFactory(type), 3);
        if (check)
            if (UIElement* valueText = item->findChild("ValueText"))
                watch(valueText, type, [valueText, type, need, value](uint64_t, uint64_t) {
                    paintCost(valueText->getProp<UIPText>(), lacks(type, need, true));
                    valueText->getProp<UIPText>()->setText(value.c_str());
                });
        panel->addChild(item);
    }
    if (seconds != 0)
        panel->addChild(costItem("icon_time", ui_tools::timeToShortString(seconds, false).data(), false));
    return panel;
}

UIElement* costV2(const gameAPI::Resources& resources, bool check, const glm::vec2& pos, bool shortened) {
    return costV2(resources, check, 0, pos, shortened);
}

UIElement* costWithHave(const gameAPI::Resources& resources) {
    UIElement* panel = empty::create("CostPanel", glm::vec2(10.0f), glm::vec2(0.0f));
    UIPLayout* layout = panel->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    bool first = true;
    for (const auto& entry : resources.entries()) {
        if (!first)
            panel->addChild(empty::create(glm::vec2(15.0f), glm::vec2(0.0f)));
        first = false;
        UIElement* icon = image::create(getIconName(entry.type).c_str(), glm::vec2(0.0f), 0.4f);
        icon->getProp<UIPCustomData>()->setRewardItem(gameAPI::RewardItem(entry.type, entry.amount));
        panel->addChild(icon);
        panel->addChild(empty::create(glm::vec2(5.0f), glm::vec2(0.0f)));
        const uint64_t owned = playerAmount(entry.type);
        const String text("<clr:%s>%llu</clr>/%llu", owned < entry.amount ? "#ff0000" : "#ffffff",
                          static_cast<unsigned long long>(owned),
                          static_cast<unsigned long long>(entry.amount));
        if (UIElement* label = text::create(text.data(), {400.0f, -1.0f},
                                            boldStyle(Font::Size::S17, 0xFFFFFFFFu), glm::vec2(0.0f), false))
            panel->addChild(label);
    }
    return panel;
}

CardLook cardLook(Type type) {
    using namespace gameAPI::resource;
    CardLook look;
    const std::string name = key(type);
    if (isUnitSummonVolume(type))
        look.image = "res_card_unit_summon_volume";
    else if (isCommanderSummonVolume(type))
        look.image = "res_card_commander_summon_volume";
    else if (isEquipmentSet(type))
        look.image = "res_card_equipment_set";
    else if (isFactionEquipmentSet(type))
        look.image = "res_card_faction_equipment_set";
    else if (isRandomEquipmentSet(type))
        look.image = "res_card_random_equipment_set";
    else if (isMedalSet(type))
        look.image = "res_card_medal_set";
    else if (isRandomMedalSet(type))
        look.image = "res_card_random_medal_set";
    else if (isFactionEmblemSet(type))
        look.image = "res_card_faction_emblem_set";
    else if (isRandomFactionEmblemSet(type))
        look.image = "res_card_random_faction_emblem_set";
    else if (isFactionEmblem(type))
        look.image = std::string("res_card_faction_emblem_") +
                     gameAPI::Unit::factionToString(neighbour_values::getEmblemFaction(type));
    else
        look.image = "res_card_" + withoutPerMinute(name);

    std::string tier;
    bool plus = false;
    if (inList(name, {"common_upgrade_token", "radio", "common_single_arena_ticket", "fuel_can",
                      "rating_arena_attack_token", "event_multiplier_common", "medal_token_common"}))
        tier = "common";
    else if (inList(name, {"steel",
                           "unit_exp",
                           "folders",
                           "rare_upgrade_token",
                           "rare_dog_tags",
                           "player_exp",
                           "steel_per_minute",
                           "unit_exp_per_minute",
                           "player_exp_per_minute",
                           "blueprint_rare_ussr",
                           "blueprint_rare_america",
                           "blueprint_rare_germany",
                           "blueprint_rare_united_kingdom",
                           "event_multiplier_rare",
                           "commander_exp",
                           "commander_exp_per_minute",
                           "commander_rare_dog_tags",
                           "medal_token_rare",
                           "faction_emblem_ussr",
                           "faction_emblem_america",
                           "faction_emblem_germany",
                           "faction_emblem_united_kingdom"}))
        tier = "rare";
    else if (inList(name,
                    {"money", "oil", "unit_token", "faction_folders", "event_points", "epic_dog_tags",
                     "money_per_minute", "oil_per_minute", "single_arena_currency", "chevron",
                     "rating_arena_currency", "medal_faction_folders", "equipment_faction_folders",
                     "amplifier_faction_folders", "commander_epic_dog_tags", "commander_faction_folders"}))
        tier = "epic";
    else if (inList(name, {"gold", "gold_single_arena_ticket", "single_arena_league_point",
                           "activity_event_points", "event_multiplier_epic", "activity_event_summon_points"}))
        tier = "legendary";
    else if (inList(name, {"dog_tags_battle_pass_point", "vip_points", "oil_battle_pass_point",
                           "gold_battle_pass_point"}))
        tier = "heroic";
    else if (isSetFamily(type) ||
             (isSummonVolume(type) && type != Type(typeFromString("rare_summon_volume")))) {
        std::tie(tier, plus) = tierPrefix(name);
        if (tier == "crude")
            tier.clear();
    }
    look.background = tier.empty() ? "icon_equip_card_bkg_crude" : "icon_equip_card_bkg_" + tier;
    if (plus && tier != "common")
        look.badge = "badge_" + tier + "_plus";
    return look;
}

UIElement* createCard(Type type, uint64_t count, const glm::vec2& pos, float scale) {
    const CardLook look = cardLook(type);
    return createCardElem(look.image.c_str(), look.background.c_str(),
                          look.badge.empty() ? nullptr : look.badge.c_str(), count,
                          gameAPI::resource::isPerMinuteResource(type), -1, pos, scale);
}

UIElement* createCardFromItem(const std::pair<Type, uint64_t>& item, const glm::vec2& pos, float scale) {
    return createCard(item.first, item.second, pos, scale);
}

UIElement* createOwnedCard(Type type, const glm::vec2& pos, float scale) {
    return createCard(type, playerAmount(type), pos, scale);
}

UIElement* createCountText(bool isTime, uint32_t color) {
    UIElement* elem =
        ui_tools::createElem("Count", 3, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    UIPResourceCardText* prop = elem->getProp<UIPResourceCardText>();
    prop->setShadow({0.0f, 1.0f});
    // The text prop keeps sizes one above the nominal ones.
    prop->setup("", text::getFontName(Font::Name::TahomaBold), 46 + 1, color, {220.0f, -1.0f},
                UIPText::FitElement, 0, 1);
    const unsigned corner = isTime ? 7 : 6;
    elem->setAlignAndAnchor(corner, corner);
    elem->setPos(isTime ? glm::vec2(0.0f, 17.0f) : glm::vec2(25.0f, 15.0f), true);
    return elem;
}

UIElement* createCardElem(const char* cardImage, const char* background, const char* badge, uint64_t count,
                          bool isTime, int64_t textColor, const glm::vec2& pos, float scale) {
    UIElement* card = empty::create("ResCard", {256.0f, 256.0f}, pos);
    card->setZOrder(2);
    // Small cards take the half-size picture; a kind without its picture at
    // the size asked shows the gold card rather than an empty card.
    const bool halfSize = scale <= 0.5f;
    const char* suffix = halfSize ? "_05x" : "";
    const float imageScale = halfSize ? 2.0f : 1.0f;
    std::string imageName = std::string(cardImage ? cardImage : "") + suffix;
    if (!Material::get(imageName.c_str()))
        imageName = std::string("res_card_gold") + suffix;
    UIElement* image = image::create("Image", imageName.c_str(), glm::vec2(0.0f), imageScale);
    image->setAlignAndAnchor(4, 4);
    image->setZOrder(0);
    card->addChild(image);
    if (background) {
        UIElement* bkg = image::create("Bkg", background, glm::vec2(0.0f), 1.0f);
        bkg->setAlignAndAnchor(4, 4);
        bkg->setZOrder(-1);
        card->addChild(bkg);
    }
    if (badge) {
        UIElement* top = image::create("PlusTop", badge, {91.0f, -92.0f}, 1.0f);
        UIElement* bottom = image::create("PlusBottom", badge, {-92.0f, 91.0f}, 1.0f);
        top->setZOrder(2);
        bottom->setZOrder(2);
        bottom->setScale({-1.0f, -1.0f}, false);
        card->addChild(top);
        card->addChild(bottom);
    }
    if (count != 0) {
        const std::string value =
            isTime
                ? durationText(count)
                : std::string(ui_tools::numberToString(static_cast<unsigned long long>(count), true).data());
        UIElement* text = createCountText(isTime, textColor < 0 ? 0xFFFFFFFFu : uint32_t(textColor));
        UIPResourceCardText* prop = text->findProp<UIPResourceCardText>();
        prop->setText(value.c_str());
        card->addChild(text);
        prop->captureBase();
        if (isTime) {
            UIElement* back = image::create("TimeBg", "resource_time_bg", {0.0f, 11.0f});
            back->getProp<UIPImage>()->setColor(0xFF000000u);
            back->setAlpha(0.5f, false);
            back->setZOrder(0);
            back->setAlignAndAnchor(7, 7);
            card->addChild(back);
        }
    }
    card->scaleToSize({256.0f * scale, 256.0f * scale}, true);
    return card;
}

UIElement* itemForInventory(Type type) {
    using namespace gameAPI::resource;
    UIElement* item =
        empty::create(String("Inventory_%d", int(type)).data(), {95.0f, 95.0f}, glm::vec2(0.0f));
    // The kind's popups take the resource type itself.
    auto openWithKind = [type](const char* popup) -> std::function<void()> {
        return [popup, type] { pages::showPopup(popup, UniParam<1024u>(type)); };
    };
    std::function<void()> action;
    if (type == Type::RareDogTags || type == Type::EpicDogTags)
        action = openWithKind("SummonByPiecesPopup");
    else if (isSummonVolume(type))
        action = [type] { showSummonVolumeDialog(type); };
    else if (key(type) == "commander_rare_dog_tags" || key(type) == "commander_epic_dog_tags")
        action = openWithKind("CommanderSummonByPiecesPopup");
    else if (isEquipmentSet(type) || isFactionEquipmentSet(type) || isMedalSet(type))
        action = [type] { showEquipMedalSetContent(type, false); };
    else if (isRandomEquipmentSet(type))
        action = openWithKind("SummonEquipByRandomSetPopup");
    else if (isRandomMedalSet(type))
        action = openWithKind("SummonMedalByRandomSetPopup");
    else if (isRandomFactionEmblemSet(type))
        action = openWithKind("SummonFactionEmblemByRandomSetPopup");
    else if (isFactionEmblemSet(type))
        action = openWithKind("SummonFactionEmblemBySetPopup");
    else // the info popup shows what the player owns when it opens
        action = [type] {
            if (state().infoOpener)
                state().infoOpener({type, playerAmount(type)});
        };
    clickable(item, std::move(action));
    if (UIElement* card = createOwnedCard(type, glm::vec2(0.0f), 0.36f))
        item->addChild(card);
    return item;
}

std::vector<Type> getInventoryTypes(const std::vector<int>& categories) {
    static const std::vector<std::vector<const char*>> kNamed = {
        {"gold",
         "oil",
         "steel",
         "player_exp",
         "unit_exp",
         "commander_exp",
         "money",
         "unit_token",
         "event_points",
         "radio",
         "fuel_can",
         "chevron",
         "single_arena_currency",
         "gold_single_arena_ticket",
         "common_single_arena_ticket",
         "rating_arena_currency",
         "rating_arena_attack_token",
         "blueprint_rare",
         "event_multiplier_common",
         "event_multiplier_rare",
         "event_multiplier_epic"},
        {"epic_summon_volume", "epic_plus_summon_volume", "legendary_summon_volume",
         "legendary_plus_summon_volume", "heroic_summon_volume", "heroic_plus_summon_volume",
         "ascended_summon_volume", "epic_commander_summon_volume", "epic_plus_commander_summon_volume",
         "legendary_commander_summon_volume", "legendary_plus_commander_summon_volume",
         "heroic_commander_summon_volume", "heroic_plus_commander_summon_volume",
         "ascended_commander_summon_volume", "epic_dog_tags", "rare_dog_tags", "commander_epic_dog_tags",
         "commander_rare_dog_tags"},
        {"rare_upgrade_token",
         "common_upgrade_token",
         "ascended_plus_random_equipment_set",
         "ascended_random_equipment_set",
         "heroic_plus_random_equipment_set",
         "heroic_random_equipment_set",
         "legendary_plus_random_equipment_set",
         "legendary_random_equipment_set",
         "epic_plus_random_equipment_set",
         "epic_random_equipment_set",
         "rare_plus_random_equipment_set",
         "rare_random_equipment_set",
         "common_random_equipment_set",
         "crude_random_equipment_set",
         "ascended_plus_equipment_set",
         "ascended_equipment_set",
         "heroic_plus_equipment_set",
         "heroic_equipment_set",
         "legendary_plus_equipment_set",
         "legendary_equipment_set",
         "epic_plus_equipment_set",
         "epic_equipment_set",
         "rare_plus_equipment_set",
         "rare_equipment_set",
         "common_equipment_set"},
        {"medal_token_rare", "medal_token_common", "ascended_plus_random_medal_set",
         "ascended_random_medal_set", "heroic_plus_random_medal_set", "heroic_random_medal_set",
         "legendary_plus_random_medal_set", "legendary_random_medal_set", "epic_plus_random_medal_set",
         "epic_random_medal_set", "rare_plus_random_medal_set", "rare_random_medal_set",
         "common_random_medal_set"},
        {"blueprint_rare_ussr", "blueprint_rare_america", "blueprint_rare_germany",
         "blueprint_rare_united_kingdom"},
        {"faction_emblem_ussr", "faction_emblem_america", "faction_emblem_germany",
         "faction_emblem_united_kingdom"},
        {"ascended_plus_faction_emblem_set",    "ascended_faction_emblem_set",
         "heroic_plus_faction_emblem_set",      "heroic_faction_emblem_set",
         "legendary_plus_faction_emblem_set",   "legendary_faction_emblem_set",
         "epic_plus_faction_emblem_set",        "epic_faction_emblem_set",
         "rare_plus_faction_emblem_set",        "rare_faction_emblem_set",
         "common_faction_emblem_set",           "ascended_plus_random_faction_emblem_set",
         "ascended_random_faction_emblem_set",  "heroic_plus_random_faction_emblem_set",
         "heroic_random_faction_emblem_set",    "legendary_plus_random_faction_emblem_set",
         "legendary_random_faction_emblem_set", "epic_plus_random_faction_emblem_set",
         "epic_random_faction_emblem_set",      "rare_plus_random_faction_emblem_set",
         "rare_random_faction_emblem_set",      "common_random_faction_emblem_set"},
    };
    // Categories 2 and 3 end with eleven kinds in ascending order from their first.
    static const char* const kRunStart[7] = {
        nullptr, nullptr, "common_faction_equipment_set", "common_medal_set", nullptr, nullptr, nullptr};
    std::vector<Type> out;
    for (int category : categories) {
        if (category < 0 || category >= int(kNamed.size()))
            continue;
        for (const char* name : kNamed[category])
            out.push_back(typeFromString(name));
        if (const char* start = kRunStart[category])
            for (int i = 0, first = int(typeFromString(start)); i < 11; ++i)
                out.push_back(Type(first + i));
    }
    return out;
}

void setInfoOpener(std::function<void(const gameAPI::ResourceInfo& resource)> opener) {
    state().infoOpener = std::move(opener);
}

namespace testing {
void setSources(std::function<uint64_t(Type)> amount, std::function<uint64_t(Type)> capacity) {
    state().amountSource = std::move(amount);
    state().capacitySource = std::move(capacity);
}
} // namespace testing

} // namespace ui_lib::resources
