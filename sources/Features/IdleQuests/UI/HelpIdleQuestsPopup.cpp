#include "sources/Features/IdleQuests/UI/HelpIdleQuestsPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/Context/Protocol/Proto/idle_quests.pb.h"
#include "sources/Features/IdleQuests/Api/IdleQuest.h"
#include "sources/Features/IdleQuests/UI/idle_quests_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace idle_quests::ui {
namespace {

using gameAPI::Unit;
using uint = unsigned int;

// The remote config "quests_idle".
constexpr unsigned kConfig = 43;
constexpr unsigned kDescriptions = 5;
constexpr unsigned kExamplesPerTier = 6;
constexpr Unit::Tier kTiers[] = {Unit::Tier::Common,    Unit::Tier::Rare,   Unit::Tier::Epic,
                                 Unit::Tier::Legendary, Unit::Tier::Heroic, Unit::Tier::Ascended};
constexpr float kItemGap = 20.0f;
constexpr int kScrollClipLayers = 50;

plist::Elem configRoot() {
    return plist::Elem(config::getNum() > int(kConfig) ? config::get(kConfig) : nullptr);
}

ui_lib::text::Info style(Font::Name font, Font::Size size, int lineAlignment) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = 0xFF000000u;
    info.lineAlignment = lineAlignment;
    return info;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool listsTier(const plist::Elem& level, Unit::Tier tier) {
    for (unsigned k = 0; k < level.getNumElems(); ++k)
        if (Unit::tierFromString(level.getElemAt(k).getName()) == tier)
            return true;
    return false;
}

} // namespace

HelpIdleQuestsPopup::HelpIdleQuestsPopup() = default;
HelpIdleQuestsPopup::~HelpIdleQuestsPopup() = default;

void HelpIdleQuestsPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({696.0f, 633.0f}, false, {0.0f, 6.0f});
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_IDLE_QUESTS_MAIN_TITLE"));
    UIElement* scroller =
        ui_tools::placeInParent(ui_lib::empty::create("Scroller", {658.0f, 508.0f}, {0.0f, 28.0f}));
    scroller->setZOrder(20);
    ui_tools::clearParents();
    _createContent();
}

void HelpIdleQuestsPopup::_createContent() {
    mInfos.assign(kRowsCount, Info{});
    mInfos[0].builder = [this](uint) { return _createDescription(); };
    unsigned row = 1;
    for (Unit::Tier tier : kTiers) {
        mInfos[row++].builder = [this, tier](uint) {
            return _createTierHeader(tier, _getTierMinLevel(tier), _getTierMaxLevel(tier));
        };
        for (unsigned example = 0; example < kExamplesPerTier; ++example)
            mInfos[row++].builder = [this, tier, example](uint) {
                return _createQuestExample(tier, example);
            };
    }

    UIElement* scroller = getRoot()->getChildByPath("Skin.Paper.Scroller");
    if (!scroller)
        return;
    UIPDynamicScroller* list = scroller->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Vertical, kScrollClipLayers);
    list->setup([this](uint index) { return _getItem(index); },
                [this](uint index) { return index < static_cast<uint>(mInfos.size()); }, 0, false);
}

UIElement* HelpIdleQuestsPopup::_getItem(uint index) {
    if (!TOLMAR_SOFT_ASSERT(index < (uint)mInfos.size()))
        return nullptr;
    Info& info = mInfos[index];
    if (!info.element)
        info.element = info.builder(index);
    UIElement* holder = ui_lib::empty::create("Empty", {10.0f, 10.0f}, glm::vec2(0.0f));
    holder->setAlignAndAnchor(1, 1);
    // The list destroys holders that leave the view; the row they hold stays
    // for the next holder.
    holder->getProp<UIPDestroyCallback>()->setCallback(
        [](UIElement* elem) { elem->removeAllChildren(false); });
    if (info.element) {
        const glm::vec2 size = info.element->getSize();
        holder->setSize({size.x, size.y + kItemGap});
        holder->addChild(info.element);
    }
    return holder;
}

UIElement* HelpIdleQuestsPopup::_createDescription() {
    UIElement* holder = ui_lib::empty::create("Empty", {10.0f, 10.0f}, glm::vec2(0.0f));
    const ui_lib::text::Info info = style(Font::Name::TahomaRegular, Font::Size::S17, 1);
    float y = 0.0f;
    for (unsigned i = 0; i < kDescriptions; ++i) {
        const std::string key = "IDS_IDLE_QUESTS_HELP_DESC_" + std::to_string(i);
        UIElement* text = ui_lib::text::createLocalized(key.c_str(), {528.0f, 0.0f}, info, {0.0f, y}, false);
        text->setAlignAndAnchor(0, 0);
        UIElement* bullet = ui_lib::line::create("Line", {5.0f, 7.0f}, {-12.0f, 11.0f}, 0xFF000000u, 1.0f);
        ui_tools::setAlign(bullet, 0);
        text->addChild(bullet);
        holder->addChild(text);
        y += text->getSize().y + 5.0f;
    }
    UIElement* separator = ui_lib::line::create("Line", {628.0f, 2.0f}, {0.0f, y + 10.0f}, 0xFFE6D0ACu, 1.0f);
    ui_tools::setAlign(separator, 1);
    holder->addChild(separator);
    holder->setSize({528.0f, y + 10.0f + 2.0f});
    return holder;
}

UIElement* HelpIdleQuestsPopup::_createTierHeader(Unit::Tier tier, uint32_t minLevel, uint32_t maxLevel) {
    UIElement* holder = ui_lib::empty::create("Empty", {658.0f, 50.0f}, glm::vec2(0.0f));
    const std::string tierKey = upper(std::string("IDS_COMMON_TIER_") + Unit::tierToString(tier) + "_IE");
    const ui_lib::text::Params params{{"&tier", ui_tools::localize(tierKey.c_str()), {}, false},
                                      {"&level_min", std::to_string(minLevel), {}, false},
                                      {"&level_max", std::to_string(maxLevel), {}, false}};
    holder->addChild(
        ui_lib::text::createLocalized("IDS_IDLE_QUESTS_HELP_QUESTS_TIER", params, {528.0f, -1.0f},
                                      style(Font::Name::PobedaBold, Font::Size::S35, 0), {0.0f, 4.0f}, true));
    return holder;
}

UIElement* HelpIdleQuestsPopup::_createQuestExample(Unit::Tier tier, uint index) {
    UIElement* holder = ui_lib::empty::create("Empty", {658.0f, 100.0f}, glm::vec2(0.0f));
    _makeExampleQuest(tier, index);
    holder->addChild(lib::questRow(mExampleQuest.get(), false));
    return holder;
}

void HelpIdleQuestsPopup::_makeExampleQuest(Unit::Tier tier, uint index) {
    const plist::Elem params =
        configRoot().getElem("idle_quest_params").getElem(Unit::tierToString(tier)).getElemAt(index);
    proto_vantor::IdleQuest message;
    message.set_quest_id(1);
    message.set_is_active(true);
    message.set_finish_timestamp(0);
    message.set_units_with_tier(1);
    message.set_total_units_count(1);
    message.add_factions_required(proto_vantor::USSR);
    message.set_tier_for_units(Unit::tierToProto(tier));
    message.set_duration(tools::parseTimeIntervalSec(params.getElem("duration").getString()));
    proto_vantor::rewards::RewardItem* item = message.mutable_reward()->add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(gameAPI::resource::typeToProto(
        gameAPI::resource::typeFromString(params.getElem("resource_type").getString())));
    item->mutable_resource_info()->set_amount(
        static_cast<uint64_t>(std::max<int64_t>(0, params.getElem("resource_count").getInt64(0))));
    message.set_quest_title(params.getElem("quest_title").getString());
    mExampleQuest = std::make_unique<api::IdleQuest>();
    mExampleQuest->load(message);
}

uint32_t HelpIdleQuestsPopup::_getTierMinLevel(Unit::Tier tier) {
    const plist::Elem levels = configRoot().getElem("quest_tiers_for_level_with_chances");
    for (unsigned i = 1; i < levels.getNumElems(); ++i)
        if (listsTier(levels.getElemAt(i), tier))
            return i;
    TOLMAR_SOFT_ASSERT(false);
    return 0;
}

uint32_t HelpIdleQuestsPopup::_getTierMaxLevel(Unit::Tier tier) {
    const plist::Elem levels = configRoot().getElem("quest_tiers_for_level_with_chances");
    for (unsigned i = levels.getNumElems(); i-- > 1;)
        if (listsTier(levels.getElemAt(i), tier))
            return i;
    TOLMAR_SOFT_ASSERT(false);
    return 0;
}

void HelpIdleQuestsPopup::_onClose() {
    for (Info& info : mInfos)
        if (info.element)
            info.element->destroy();
    mInfos.clear();
}

} // namespace idle_quests::ui
