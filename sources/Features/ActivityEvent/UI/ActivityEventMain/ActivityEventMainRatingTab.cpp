// The main popup's rating tab: the event's leaderboard on a dynamic list
// (only the rows in view exist, so a scroll step costs the same at any length
// of the standings), the own row kept in sight by pinning a copy of it above
// or below the list, and the rating reward's Get button on the own row after
// the event's end.
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace activity_event::ui {
namespace {

using Align = UIElement::Align;
using lib::plainText;
using lib::textStyle;
using RatingPlayer = api::ActivityEventRatings::RatingPlayer;

constexpr const char* kContainerPath = "Screen.Content.Layer_1.Container";
constexpr float kPinGap = 10.0f;
constexpr float kRowWidth = 900.0f;
constexpr float kRowHeight = 90.0f;
// The list clips its rows and their Get buttons.
constexpr int kClipLayers = 20;
constexpr int kScrollerDrawOrder = 20;

// One tab exists at a time, so these live for the program.
bool sKeepScroll = false;
// How far the list's view lies below its first row.
float sSavedTop = 0.0f;
// Set while the tab itself moves or sizes the list.
bool sGuard = false;

struct Guard {
    Guard() : mPrevious(sGuard) { sGuard = true; }
    ~Guard() { sGuard = mPrevious; }
    bool mPrevious;
};

float top(const UIElement* e) {
    return e->getAbsPos().y;
}
float bottom(const UIElement* e) {
    return e->getAbsPos().y + e->getSize().y;
}

UIPDynamicScroller* listOf(const UIElement* container) {
    UIElement* scroller = container ? container->getChild("Scroller") : nullptr;
    return scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
}

float viewTop(const UIPDynamicScroller* list) {
    const UIElement* first = list->findItem(list->getFirstIndex());
    return first ? float(list->getFirstIndex()) * kRowHeight - first->getPos().y : 0.0f;
}

ui_lib::text::Info rowText(Font::Size size, bool isOwn) {
    ui_lib::text::Info style = textStyle(Font::Name::TahomaBold, size, isOwn ? 0xFFFFE950u : 0xFFFFFFFFu);
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

UIElement* anchored(UIElement* e, unsigned anchor) {
    e->setAnchor(anchor);
    return e;
}

} // namespace

UIElement* ActivityEventMainPopup::_ratingContainer() const {
    return getRoot()->getChildByPath(kContainerPath);
}

void ActivityEventMainPopup::_resetRating() {
    mRatingRequest.cancel();
}

void ActivityEventMainPopup::_rating(bool keepScroll) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rating == mTabType))
        return;
    sKeepScroll = keepScroll;
    sSavedTop = 0.0f;
    if (keepScroll)
        if (const UIPDynamicScroller* list = listOf(_ratingContainer()))
            sSavedTop = viewTop(list);
    const float headerY = _headerY();
    _clearContent();

    UIElement* content = getRoot()->getChildByPath("Screen.Content");
    if (!content)
        return;
    UIElement* layer = ui_lib::empty::create("Layer_1", glm::vec2(10.0f), glm::vec2(0.0f));
    content->addChild(layer);
    layer->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    UIElement* container = ui_lib::empty::create("Container", glm::vec2(10.0f), {0.0f, headerY - 157.0f});
    container->setAnchor(Align::TopCenter);
    layer->addChild(container);
    container->getProp<UIPScreenResizable>()->setCallback(
        [headerY](UIElement* e) {
            const glm::vec2 screen = render::get()->getScreenSize();
            e->setSize({screen.x, screen.y * 0.5f + 157.0f - headerY});
        },
        true);
    requests_ui_indicator::start(container, 0.0f, false, true);

    api::ActivityEvent* feature = _feature();
    if (!feature)
        return;
    if (gameAPI::protocol::isRequestActive(mRatingRequest.id()))
        mRatingRequest.cancel();
    mRatingRequest = feature->getRatings().requestRatings(
        [this, alive = getLivenessToken()](const api::ActivityEventRatings::RatingsInfo& info) {
            if (!alive.expired() && mTabType == TabType::Rating)
                _ratingFillScroller(info);
        });
}

void ActivityEventMainPopup::_ratingFillScroller(const api::ActivityEventRatings::RatingsInfo& info) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rating == mTabType))
        return;
    const float headerY = _headerY();
    requests_ui_indicator::stop();
    UIElement* container = _ratingContainer();
    if (!container)
        return;
    if (info.players.empty()) {
        ui_lib::text::Info style = textStyle(Font::Name::TahomaRegular, Font::Size::S20, 0xFFFFFFFFu);
        style.shadow = true;
        style.shadowOffset = {0.0f, 1.0f};
        UIElement* text =
            ui_lib::text::createLocalized("Text", "IDS_ACTIVITY_EVENT_MAIN_RATINGS_EMPTY_LIST",
                                          {600.0f, -1.0f}, style, {0.0f, 157.0f - headerY}, false);
        text->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        container->addChild(text);
        return;
    }
    UIElement* scrollerElem = ui_lib::empty::create("Scroller", {kRowWidth, 100.0f}, glm::vec2(0.0f));
    // At the toolkit's scroller order, so the layers its clip cuts lie above
    // the header's: the tabs, bars and timer stay drawn.
    scrollerElem->setZOrder(kScrollerDrawOrder);
    scrollerElem->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    container->addChild(scrollerElem);
    UIPDynamicScroller* list = scrollerElem->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Vertical, kClipLayers);
    scrollerElem->setEventHandler([this, alive = getLivenessToken()](unsigned prop, unsigned code, uint64_t) {
        if (!alive.expired() && prop == UIPDynamicScroller::kType && code == UIPDynamicScroller::Scrolled &&
            !sGuard)
            _ratingUpdateOwnItem(false);
        return true;
    });

    mRatingRows = info.players;
    mRatingOwnPlace = info.place;
    mRatingOwnIndex = -1;
    for (size_t i = 0; i < mRatingRows.size(); ++i)
        if (mRatingRows[i].place == info.place)
            mRatingOwnIndex = static_cast<int>(i);
    if (mRatingOwnIndex < 0) {
        RatingPlayer own;
        own.profile.fillFromOwnProfile();
        own.place = info.place;
        own.points = info.points;
        own.reward = info.reward;
        mRatingRows.push_back(std::move(own));
        mRatingOwnIndex = static_cast<int>(mRatingRows.size()) - 1;
    }
    // Sized before the first row is placed, so the own row is centred in
    // the list's own size.
    scrollerElem->getProp<UIPScreenResizable>()->setCallback(
        [this, alive = getLivenessToken()](UIElement*) {
            if (!alive.expired())
                _ratingResizeScroller(true);
        },
        true);
    const float height = scrollerElem->getSize().y;
    const float wanted =
        sKeepScroll ? sSavedTop : (float(mRatingOwnIndex) + 0.5f) * kRowHeight - height * 0.5f;
    const float viewed =
        std::clamp(wanted, 0.0f, std::max(0.0f, float(mRatingRows.size()) * kRowHeight - height));
    const int first = static_cast<int>(viewed / kRowHeight);
    {
        Guard guard;
        list->setup(
            [this, alive = getLivenessToken()](unsigned index) -> UIElement* {
                return alive.expired() ? nullptr : _ratingRow(index);
            },
            [this, alive = getLivenessToken()](unsigned index) {
                return !alive.expired() && index < mRatingRows.size();
            },
            first, false);
        if (const float within = viewed - float(first) * kRowHeight; within > 0.0f)
            list->scrollForced({0.0f, within});
    }
    _ratingUpdateOwnItem(true);
}

UIElement* ActivityEventMainPopup::_ratingRow(unsigned index) {
    if (index >= mRatingRows.size())
        return nullptr;
    const RatingPlayer& player = mRatingRows[index];
    UIElement* item = _ratingItem(player, player.place == mRatingOwnPlace);
    char name[16];
    std::snprintf(name, sizeof(name), "%u", player.place);
    UIElement* wrapper = ui_lib::empty::create(name, item->getSize(), glm::vec2(0.0f));
    wrapper->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    wrapper->addChild(item);
    // The pinned copy stands for the own row while it is out of sight.
    if (static_cast<int>(index) == mRatingOwnIndex && mRatingPinHolder)
        item->setVisible(false);
    return wrapper;
}

UIElement* ActivityEventMainPopup::_ratingItem(const RatingPlayer& player, bool isOwn) {
    UIElement* item = ui_lib::empty::create("Item", {900.0f, 90.0f}, glm::vec2(0.0f));
    char number[16];
    std::snprintf(number, sizeof(number), "%u", player.place);
    UIElement* place =
        anchored(plainText("Text", number, {300.0f, -1.0f}, rowText(Font::Size::S25, isOwn), {-401.0f, 0.0f}),
                 Align::CenterRight);
    item->addChild(place);
    for (const unsigned side : {unsigned(Align::CenterRight), unsigned(Align::CenterLeft)}) {
        UIElement* star =
            lib::tinted(ui_lib::image::create("Image", "icon_text_star", {-7.0f, 0.0f}, 0.4f), 0xFFB0A085u);
        star->setAlign(side);
        place->addChild(star);
    }
    UIElement* back =
        lib::tinted(ui_lib::image::create("Image", "activity_event_rating_item", {-81.0f, 0.0f}),
                    isOwn ? 0xFFFFD24Au : 0xFF65D2FFu);
    item->addChild(back);
    UIElement* avatar = player_info::ui::lib::avatar(player.profile, {-251.0f, 0.0f}, 1.0f);
    avatar->getProp<UIPButton>()->setClickCallback(
        [info = player_info::ui::lib::makeProfileInfo(player.profile)] {
            PopupPage::show("AnotherPlayerInfoPopup", Params(info), nullptr);
        });
    back->addChild(avatar);
    back->addChild(ui_lib::image::create("Image", "activity_event_points", {150.0f, 0.0f}, 0.5f));
    back->addChild(anchored(plainText("Text", player.profile.getName().data(), {300.0f, -1.0f},
                                      rowText(Font::Size::S20, isOwn), {-193.0f, 0.0f}),
                            Align::CenterLeft));
    std::snprintf(number, sizeof(number), "%u", player.points);
    back->addChild(
        anchored(plainText("Text", number, {90.0f, -1.0f}, rowText(Font::Size::S20, isOwn), {176.0f, 0.0f}),
                 Align::CenterLeft));

    UIElement* holder = ui_lib::empty::create("Empty", item->getSize(), glm::vec2(0.0f));
    item->addChild(holder);
    gameAPI::Reward shown;
    if (player.reward)
        for (const gameAPI::RewardItem& each : player.reward->getItems())
            shown.addItem(each, true);
    shown.resolvePerMinuteResources();
    api::ActivityEvent* feature = _feature();
    if (isOwn && feature && feature->getRatings().isRewardCollected() && !shown.isCollected())
        shown._markAsCollected();
    if (!shown.isEmpty())
        if (UIElement* cards = ui_lib::reward::available(shown, true, true, 0.3f, {205.0f, 0.0f}, 0,
                                                         ui_lib::reward::LockedType::None, 0.0f, 0.0f, false,
                                                         ui_lib::reward::CollectedType::Marker)) {
            cards->setAnchor(Align::CenterLeft);
            holder->addChild(cards);
        }
    if (shown.getNumItems() < 2) {
        UIElement* slot =
            lib::tinted(ui_lib::image::create("Image", "icon_equip_card_bkg_crude",
                                              {shown.getNumItems() == 1 ? 335.0f : 251.0f, 0.0f}, 0.3f),
                        0xFF000000u);
        slot->setAlpha(0.2f, false);
        holder->addChild(slot);
    }
    const bool ended = feature && feature->isFinished();
    if (isOwn && ended && !shown.isCollected() && !shown.isEmpty()) {
        holder->multiplyAlpha(0.25f, true);
        UIElement* get = ui_lib::button::createSmall("IDS_COMMON_BUTTON_GET",
                                                     [this, alive = getLivenessToken(), shown] {
                                                         if (!alive.expired())
                                                             _ratingCollectReward(shown);
                                                     },
                                                     {293.0f, 0.0f});
        get->setZOrder(15);
        item->addChild(get);
    }
    return item;
}

void ActivityEventMainPopup::_ratingCollectReward(const gameAPI::Reward& reward) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rating == mTabType))
        return;
    api::ActivityEvent* feature = _feature();
    if (!feature || !feature->getRatings().canCollectReward())
        return;
    feature->getRatings().collectReward();
    _rating(true);
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(reward), nullptr);
}

void ActivityEventMainPopup::_ratingUpdateOwnItem(bool force) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rating == mTabType))
        return;
    UIElement* container = _ratingContainer();
    UIPDynamicScroller* list = listOf(container);
    if (!list || list->getNumItems() == 0 || mRatingOwnIndex < 0)
        return;
    // Rows of one height: the whole list fits exactly when its length does.
    if (float(mRatingRows.size()) * kRowHeight <= container->getSize().y)
        return;
    UIElement* own = list->findItem(mRatingOwnIndex);
    const bool visible = own && top(own) >= top(container) && bottom(own) <= bottom(container);
    const bool pinned = mRatingPinState != RatingPinState::NotPinned;
    if (!force && visible != pinned)
        return;
    UIElement* scrollerElem = container->getChild("Scroller");
    const float shift = kRowHeight + kPinGap;
    if (mRatingPinHolder)
        mRatingPinHolder->destroy();
    mRatingPinHolder = nullptr;
    if (visible) {
        if (UIElement* item = own->getChild("Item"))
            item->setVisible(true);
        _ratingResizeScroller(false);
        // The shifts stop at the list's ends, as a clamped offset does.
        if (const float back = std::min(shift, viewTop(list));
            mRatingPinState == RatingPinState::PinnedTop && back > 0.0f) {
            Guard guard;
            list->scrollForced({0.0f, -back});
        }
        mRatingPinState = RatingPinState::NotPinned;
        return;
    }
    if (UIElement* item = own ? own->getChild("Item") : nullptr)
        item->setVisible(false);
    mRatingPinHolder = ui_lib::empty::create("Pin", {kRowWidth, kRowHeight}, glm::vec2(0.0f));
    mRatingPinHolder->addChild(_ratingItem(mRatingRows[size_t(mRatingOwnIndex)], true));
    container->addChild(mRatingPinHolder);
    const bool above = own ? top(own) <= top(container) : mRatingOwnIndex < list->getFirstIndex();
    if (above) {
        mRatingPinHolder->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        scrollerElem->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
        _ratingResizeScroller(false);
        const float room = float(mRatingRows.size()) * kRowHeight - scrollerElem->getSize().y - viewTop(list);
        if (const float ahead = std::min(shift, room); ahead > 0.0f) {
            Guard guard;
            list->scrollForced({0.0f, ahead});
        }
        mRatingPinState = RatingPinState::PinnedTop;
    } else {
        mRatingPinHolder->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
        scrollerElem->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        _ratingResizeScroller(false);
        mRatingPinState = RatingPinState::PinnedBottom;
    }
}

void ActivityEventMainPopup::_ratingResizeScroller(bool recheck) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rating == mTabType))
        return;
    UIElement* container = _ratingContainer();
    UIElement* scrollerElem = container ? container->getChild("Scroller") : nullptr;
    if (!scrollerElem)
        return;
    {
        Guard guard;
        const float held = mRatingPinHolder ? mRatingPinHolder->getSize().y : 0.0f;
        // A list narrower than its rows would end at its first row.
        scrollerElem->setSize({std::max(container->getSize().x, kRowWidth), container->getSize().y - held});
    }
    if (recheck)
        _ratingUpdateOwnItem(true);
}

} // namespace activity_event::ui
