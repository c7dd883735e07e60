#include "sources/Features/ActivityEvent/UI/ActivityEventMainPrizePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace activity_event::ui {
namespace {

using Align = UIElement::Align;
using gameAPI::RewardItem;
using PossibleReward = api::ActivityEvent::PossibleReward;

constexpr float kWidth = 829.0f;
constexpr float kSectionTop = 27.0f;
constexpr float kSectionGap = 20.0f;
constexpr float kItemCardScale = 0.65f;
constexpr uint32_t kBlack = 0xFF000000u;

int rankOf(const RewardItem& item, const std::vector<gameAPI::resource::Type>& order) {
    if (item.getType() == RewardItem::Type::Resource) {
        const auto at = std::find(order.begin(), order.end(), item.getResource().type);
        if (at != order.end())
            return 1000 - int(at - order.begin());
    }
    if (!VANTOR_CHECK_ENUM(gameAPI::RewardItem::Type, item.getType(), RewardItem::Type::Num))
        return 0;
    switch (item.getType()) {
    case RewardItem::Type::Resource:
        return 100;
    case RewardItem::Type::Medal:
        return 80;
    case RewardItem::Type::Equipment:
        return 60;
    default:
        return 0;
    }
}

// Highest rank first; runs of one resource kind by amount, largest first.
void sortByRank(std::vector<PossibleReward>& rewards) {
    const std::vector<gameAPI::resource::Type> order = ui_lib::resources::getInventoryTypes({0, 4, 1, 2});
    const auto first = [](const PossibleReward& entry) -> const RewardItem* {
        return entry.reward.isEmpty() ? nullptr : &entry.reward.getItems().front();
    };
    std::stable_sort(rewards.begin(), rewards.end(), [&](const PossibleReward& a, const PossibleReward& b) {
        const RewardItem* x = first(a);
        const RewardItem* y = first(b);
        const int rankA = x ? rankOf(*x, order) : 0;
        const int rankB = y ? rankOf(*y, order) : 0;
        if (rankA != rankB)
            return rankA > rankB;
        if (x && y && x->getType() == RewardItem::Type::Resource &&
            y->getType() == RewardItem::Type::Resource && x->getResource().type == y->getResource().type)
            return x->getCount() > y->getCount();
        return false;
    });
}

UIElement* titleText(const char* key, float y) {
    UIElement* title = ui_lib::text::createLocalized(
        key, {kWidth, -1.0f}, lib::textStyle(Font::Name::TahomaBold, Font::Size::S17, kBlack), {0.0f, y},
        false);
    title->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    return title;
}

UIElement* separator(float y) {
    UIElement* line = ui_lib::line::create("Separator", {kWidth, 2.0f}, {0.0f, y}, 0xFFE6D0ACu, 1.0f);
    line->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    return line;
}

// The cards of every item in centred rows; the y of the last row's top.
float addGrid(UIPScroller* list, const gameAPI::Reward& reward, float y) {
    const std::vector<RewardItem>& items = reward.getItems();
    const int count = int(items.size());
    float rowY = y;
    for (int index = 0; index < count; ++index) {
        const int row = index / ActivityEventSpecialPrizePopup::kCardsPerRow;
        const int inRow = std::min(ActivityEventSpecialPrizePopup::kCardsPerRow,
                                   count - row * ActivityEventSpecialPrizePopup::kCardsPerRow);
        const int column = index % ActivityEventSpecialPrizePopup::kCardsPerRow;
        rowY = y + ActivityEventSpecialPrizePopup::kCardStep * float(row);
        const float x = -float(inRow - 1) * ActivityEventSpecialPrizePopup::kCardStep * 0.5f +
                        ActivityEventSpecialPrizePopup::kCardStep * float(column);
        list->addElement(lib::specialPriceItem(items[size_t(index)], {x, rowY}, 0.0f));
    }
    return rowY;
}

// The first item of the first kind present, in the order the limited card
// looks at them.
const RewardItem* limitedShown(const gameAPI::Reward& reward) {
    for (RewardItem::Type kind :
         {RewardItem::Type::Unit, RewardItem::Type::Medal, RewardItem::Type::Equipment,
          RewardItem::Type::Commander, RewardItem::Type::Resource})
        for (const RewardItem& item : reward.getItems())
            if (item.getType() == kind)
                return &item;
    return nullptr;
}

} // namespace

bool ActivityEventSpecialPrizePopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam param = params.getValue<PopupParam>();
    if (api::ActivityEvent* feature = lib::findFeature(param.featureType))
        mFeature = feature;
    if (!mFeature)
        return false;
    mMainPrizeType = param.mainPrizeType;
    return VANTOR_CHECK_ENUM(api::ActivityEvent::MainPrizeType, mMainPrizeType, MainPrizeType::None);
}

void ActivityEventSpecialPrizePopup::_onShow() {
    PopupPage::_onShow();
    UIElement* skin = ui_lib::skin::create({910.0f, 593.0f}, glm::vec2(0.0f), 2);
    getRoot()->addChild(skin);
    _createScreenBtn({});
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    paper->addChild(ui_lib::header::create(paper, "IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_TITLE"));
    paper->addChild(_createContent());
}

UIElement* ActivityEventSpecialPrizePopup::_createContent() {
    UIElement* content = ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f));
    UIElement* scroller = ui_lib::scroller::createVertical("Scroller", {859.0f, 458.0f}, {0.0f, 23.0f});
    content->addChild(scroller);
    UIPScroller* list = scroller->getProp<UIPScroller>();
    if (!mFeature)
        return content;
    uint32_t slots = 0;
    std::vector<PossibleReward> possible = mFeature->getMainPrizePossibleRewards(mMainPrizeType, slots);
    sortByRank(possible);
    gameAPI::Reward limited, unique, common;
    for (const PossibleReward& entry : possible)
        (entry.isLimited ? limited : entry.isUnique ? unique : common).addReward(entry.reward, false);

    float y = kSectionTop;
    if (const RewardItem* shown = limitedShown(limited)) {
        UIElement* title = titleText("IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_LIMITED_REWARDS", y);
        list->addElement(title);
        y += title->getSize().y;
        const bool person =
            shown->getType() == RewardItem::Type::Unit || shown->getType() == RewardItem::Type::Commander;
        const float cardY = y + (person ? 120.0f : 90.0f);
        UIElement* card =
            shown->getType() == RewardItem::Type::Resource
                ? ui_lib::resources::createCard(shown->getResource().type, shown->getResource().amount,
                                                {0.0f, cardY}, 0.6f)
                : ui_lib::reward::itemCard(*shown);
        if (card) {
            // An item card at its own size is taller than the room between
            // the title and the description; a resource card comes scaled.
            if (shown->getType() != RewardItem::Type::Resource)
                card->scaleToSize(card->getSize() * kItemCardScale, false);
            card->setPos({0.0f, cardY});
            card->setAlignAndAnchor(Align::TopCenter, Align::Center);
            if (shown->getType() == RewardItem::Type::Unit) {
                units_logic::ui::UnitInfoSimplePopup::PopupParam param;
                param.mode = 0;
                param.unit = units_logic::ui::lib::UnitInfo(shown->getUnit());
                card->getProp<UIPButton>()->setClickCallback([param] {
                    PopupPage::show(units_logic::ui::UnitInfoSimplePopup::getPageName(), Params(param),
                                    nullptr);
                });
            }
            list->addElement(card);
        }
        y = cardY + (person ? 130.0f : 110.0f);
        const bool held = mFeature->getLimitedRewardsCount(mMainPrizeType) > 0;
        UIElement* desc = ui_lib::text::createLocalized(
            "IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_LIMITED_DESC",
            {{"&cur", held ? "1" : "0", nullptr, false}, {"&max", "1", nullptr, false}}, {kWidth, -1.0f},
            lib::textStyle(Font::Name::TahomaRegular, Font::Size::S17, kBlack), {0.0f, y}, false);
        desc->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        list->addElement(desc);
        if (person) {
            const bool unit = shown->getType() == RewardItem::Type::Unit;
            const std::string chance = api::ActivityEvent::getRemoteConfig(mFeature->getType())
                                           .getElem(unit ? "limited_unit_chance" : "limited_commander_chance")
                                           .getString("");
            UIElement* info =
                lib::tinted(ui_lib::image::create("Info", "button_info_2", {-25.0f, 0.0f}), 0xFF282014u);
            info->setAlpha(0.5f, false);
            info->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
            const char* hintKey = unit ? "IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_LIMITED_HINT"
                                       : "IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_LIMITED_HINT_COMMANDER";
            info->getProp<UIPHint>()->setContent(
                [hintKey, chance] {
                    return ui_lib::text::createLocalized(
                        hintKey, {{"&chance", chance, nullptr, false}}, {500.0f, -1.0f},
                        lib::textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu), glm::vec2(0.0f),
                        true);
                },
                3, {0.0f, -5.0f}, glm::vec2(0.0f));
            desc->addChild(info);
        }
        y += desc->getSize().y;
        list->addElement(separator(y));
        y += kSectionGap;
    }
    if (!unique.isEmpty()) {
        UIElement* title = titleText("IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_UNIQUE_REWARDS", y);
        list->addElement(title);
        const float lastRow = addGrid(list, unique, y + title->getSize().y);
        list->addElement(separator(lastRow + 135.0f));
        y = lastRow + 135.0f + kSectionGap;
    }
    if (!common.isEmpty()) {
        UIElement* title = titleText("IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_COMMON_REWARDS", y);
        list->addElement(title);
        addGrid(list, common, y + title->getSize().y);
    }
    list->updateContent();
    return content;
}

} // namespace activity_event::ui
