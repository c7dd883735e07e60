// The main popup's rewards tab: the tracks' header column and the lazily
// built level columns of the reward road with their badges and progress
// bars, the markers of collectable levels out of view, collecting and
// opening rewards, and the way to a missing pass.
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPClipRect.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventBuyPassPopup.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventMainPrizePopup.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventRewardPopup.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace activity_event::ui {
namespace {

using Align = UIElement::Align;
using lib::textStyle;
using Pass = api::ActivityEventShop::GeneralPassLevel;

constexpr float kBandHeight = 144.0f;
constexpr float kMarkerSpeed = 6.0f;
constexpr float kBarHeight = 23.0f;

struct Layout {
    float scale = 1.0f;
    float top = -160.0f;
    float height = 320.0f;
};

Layout layoutFor(uint32_t tracks) {
    Layout layout;
    layout.scale = tracks == 3 ? 1.0f : tracks < 3 ? 1.1f : 0.825f;
    layout.top = tracks > 3 ? -200.0f : -160.0f;
    layout.height = 320.0f + kBandHeight * float(std::max<int>(int(tracks) - 2, 0));
    return layout;
}

float bandY(uint32_t track) {
    return float(track - 1) * kBandHeight;
}

uint32_t color(uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// A column's parts stand at heights from its top: those built centred are
// aligned to its top centre.
void alignToTop(UIElement* back) {
    for (UIElement* child = back->getFirstChild(); child; child = child->getNext())
        if (child->getAlignH() == UIElement::AlignH::Center &&
            child->getAlignV() == UIElement::AlignV::Center)
            child->setAlign(Align::TopCenter);
}

UIElement* withZ(UIElement* e, int z) {
    e->setZOrder(z);
    return e;
}

UIElement* gradient(const char* image, float y, Pass track, bool flipped) {
    UIElement* e = lib::tinted(ui_lib::image::create(image, {0.0f, y}), color(lib::passLevelColor(track)));
    if (flipped) {
        e->getProp<UIPImage>()->setFlipY(true);
        e->setAlignAndAnchor(Align::TopCenter, Align::BottomCenter);
    } else {
        e->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    }
    return withZ(e, 1);
}

std::string passImage(uint32_t track) {
    char name[64];
    std::snprintf(name, sizeof(name), "activity_event_general_pass_%u_lng", track);
    String text(name);
    return ui_tools::replaceLangSuffix(text).data();
}

// The box over a reward with its label: above the reward card's own layers,
// so the label reads on the box and not on the card.
UIElement* labelBox(const char* key, const glm::vec2& pos) {
    UIElement* box = ui_lib::line::create("Box", {96.0f, 20.0f}, pos, 0xFF224D39u, 0.8f);
    ui_lib::text::Info style = textStyle(Font::Name::TahomaBold, Font::Size::S15, 0xFF26FE44u);
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    box->addChild(ui_lib::text::createLocalized("Text", key, {90.0f, -1.0f}, style, glm::vec2(0.0f), true));
    return withZ(box, 10);
}

UIElement* tapArea(const glm::vec2& size, const glm::vec2& pos, std::function<void()> action) {
    UIElement* area = ui_lib::empty::create("TapArea", size, pos);
    area->getProp<UIPButton>()->setClickCallback(std::move(action));
    return withZ(area, 10);
}

UIElement* progressBar(const char* name, float width, float x, float value, uint32_t tint) {
    UIElement* bar = ui_lib::progress_bar::create(name, ui_lib::progress_bar::Type::Type0,
                                                  ui_lib::progress_bar::Color::Color0, {width, kBarHeight},
                                                  {x, 160.0f}, false, false);
    bar->setAlign(Align::TopCenter);
    if (UIPBar* prop = bar->findProp<UIPBar>()) {
        prop->setValue(value * 100.0f);
        if (tint)
            prop->setColor(tint);
    }
    return withZ(bar, 3);
}

} // namespace

// ---- Building

void ActivityEventMainPopup::_rewards(bool keepScroll) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rewards == mTabType))
        return;
    api::ActivityEvent* feature = _feature();
    if (!feature)
        return;
    int start = 0;
    glm::vec2 offset(0.0f);
    UIElement* old = getRoot()->getChildByPath("Screen.Content.Layer_1.Scroller");
    if (keepScroll && old) {
        UIPDynamicScroller* dynamic = old->getProp<UIPDynamicScroller>();
        start = std::max(dynamic->getFirstIndex(), 0);
        if (const UIElement* first = dynamic->getContainer()->getFirstChild())
            offset = -first->getPos();
    } else {
        start = int(lib::rewardsStartLevel(*feature));
        offset = start == 0 ? glm::vec2(0.0f) : glm::vec2(-50.0f);
    }
    _clearContent();
    UIElement* content = getRoot()->getChildByPath("Screen.Content");
    if (!content)
        return;
    const Layout layout = layoutFor(feature->getPassLevelsCount());
    UIElement* layer = ui_lib::empty::create("Layer_1", glm::vec2(10.0f), glm::vec2(0.0f));
    content->addChild(layer);
    layer->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);

    UIElement* firstItem = _rewardsFirstItem(layout.scale);
    const glm::vec2 firstSize = firstItem->getSize();
    UIElement* first = withZ(ui_lib::empty::create("First", firstSize, {14.0f, layout.top}), 100);
    first->setAlign(Align::CenterLeft);
    first->setAnchor(Align::TopLeft);
    first->addChild(firstItem);
    firstItem->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    layer->addChild(first);

    const float firstWidth = firstSize.x + 2.0f;
    UIElement* scroller =
        withZ(ui_lib::empty::create("Scroller", {layer->getSize().x - 28.0f - firstWidth, 800.0f},
                                    {firstWidth * 0.5f, layout.top}),
              20);
    scroller->setAnchor(Align::TopCenter);
    layer->addChild(scroller);
    UIElement* clip = withZ(
        ui_lib::empty::create("Clip", scroller->getSize() + glm::vec2(100.0f, 0.0f), glm::vec2(0.0f)), 40);
    clip->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    clip->getProp<UIPClipRect>()->setLayerSpan(40);
    scroller->addChild(clip);
    scroller->setEventHandler([this, alive = getLivenessToken()](unsigned, unsigned code, uint64_t) {
        if (!alive.expired() && code == UIPDynamicScroller::Scrolled)
            _rewardsUpdateMarkers();
        return true;
    });
    UIPDynamicScroller* dynamic = scroller->getProp<UIPDynamicScroller>();
    dynamic->setScrollType(UIPDynamicScroller::Horizontal, 50);
    const float scale = layout.scale;
    dynamic->setup(
        [this, scale](unsigned index) -> UIElement* {
            UIElement* item = _rewardsItem(index, scale);
            if (!item)
                return nullptr;
            char name[16];
            std::snprintf(name, sizeof(name), "%u", index);
            UIElement* wrapper =
                withZ(ui_lib::empty::create(name, {item->getSize().x, 800.0f}, glm::vec2(0.0f)), 10);
            item->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
            wrapper->addChild(item);
            return wrapper;
        },
        [this](unsigned index) {
            const api::ActivityEvent* live = _feature();
            return live && index < live->getCheckpointsCount();
        },
        start, false);
    dynamic->scrollForced(offset);

    UIElement* markers =
        withZ(ui_lib::empty::create("RewardsMarkers", glm::vec2(10.0f), glm::vec2(0.0f)), 100);
    markers->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    layer->addChild(markers);
    const auto marker = [](const char* name, const char* value, const glm::vec2& pos, unsigned side,
                           bool flip) {
        UIElement* image = ui_lib::image::create(name, "activity_event_reward_marker", pos);
        image->getProp<UIPImage>()->setFlipX(flip);
        image->setAlignAndAnchor(side, side);
        ui_lib::text::Info style = textStyle(Font::Name::TahomaBold, Font::Size::S30, 0xFFFFFFFFu);
        style.shadow = true;
        style.shadowOffset = {0.0f, 1.0f};
        image->addChild(lib::plainText("Value", value, {100.0f, -1.0f}, style, {0.0f, -1.0f}));
        image->setAlpha(0.0f, true);
        return image;
    };
    mRewardsMarkerLeft =
        marker("Left", "14", {firstWidth + 8.0f + (markers->getSize().x - layer->getSize().x) * 0.5f, 33.0f},
               Align::CenterLeft, false);
    markers->addChild(mRewardsMarkerLeft);
    mRewardsMarkerRight = marker("Right", "57", {-4.0f, 33.0f}, Align::CenterRight, true);
    markers->addChild(mRewardsMarkerRight);
    mRewardsMarkerLeftAlpha = mRewardsMarkerRightAlpha = 0.0f;

    UIElement* layer2 = ui_lib::empty::create("Layer_2", glm::vec2(10.0f), glm::vec2(0.0f));
    content->addChild(layer2);
    layer2->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);

    mRewardsFirstVisible = start + 1;
    _rewardsUpdateMarkers();
}

UIElement* ActivityEventMainPopup::_rewardsFirstItem(float scale) {
    api::ActivityEvent* feature = _feature();
    const uint32_t tracks = feature ? feature->getPassLevelsCount() : 1;
    const Layout layout = layoutFor(tracks);
    UIElement* back = lib::scaledBack("Back", {160.0f, layout.height}, glm::vec2(0.0f), 0xFF000000u, 0.3f);
    back->addChild(gradient("activity_event_item_wide_gradient", 0.0f, Pass::Free, false));
    back->addChild(withZ(
        ui_lib::glow::create({0.0f, 73.0f}, color(lib::passLevelTitleColor(Pass::Free)), 200.0f, 1.0f), 2));
    back->addChild(withZ(ui_lib::image::create("Pass_0", passImage(0).c_str(), {0.0f, 73.0f}, 0.46f), 3));
    for (uint32_t track = 1; track < tracks; ++track) {
        const Pass pass = Pass(track);
        const float y = bandY(track);
        back->addChild(gradient("activity_event_item_wide_gradient", y + 318.0f, pass, true));
        back->addChild(withZ(
            ui_lib::glow::create({0.0f, y + 247.0f}, color(lib::passLevelTitleColor(pass)), 200.0f, 1.0f),
            2));
        char name[16];
        std::snprintf(name, sizeof(name), "Pass_%u", track);
        UIElement* image =
            withZ(ui_lib::image::create(name, passImage(track).c_str(), {0.0f, y + 247.0f}, 0.46f), 3);
        const bool owned = feature && feature->getShop().hasGeneralPass(pass);
        image->setAlpha(owned ? 1.0f : 0.5f, false);
        back->addChild(image);
        if (owned)
            continue;
        UIElement* lock = withZ(ui_lib::image::create("Lock", "icon_lock", {0.0f, y + 232.0f}, 0.7f), 4);
        lock->addChild(withZ(ui_lib::glow::create(glm::vec2(0.0f), 0xFF3A5464u, 120.0f, 1.0f), -1));
        back->addChild(lock);
        char key[48];
        std::snprintf(key, sizeof(key), "IDS_ACTIVITY_EVENT_PASS_GENERAL_%u", track);
        UIElement* buy = withZ(ui_lib::button::create("Buy", ui_lib::button::Type::Small,
                                                      ui_lib::button::Color::Color2, key,
                                                      [this, alive = getLivenessToken(), pass] {
                                                          if (!alive.expired())
                                                              _showBuyPassPopup(pass);
                                                      },
                                                      {0.0f, y + 274.0f}),
                               4);
        buy->addChild(
            withZ(ui_lib::glow::create("Glow", {294.0f, 100.0f}, glm::vec2(0.0f), 0xFFDE6300u, 1.0f), -2));
        back->addChild(buy);
    }
    UIElement* points =
        withZ(ui_lib::image::create("Points", "activity_event_points", {0.0f, 158.0f}, 0.7f), 8);
    points->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory("IDS_ACTIVITY_EVENT_HINT_POINTS_NAME",
                                                                     "IDS_ACTIVITY_EVENT_HINT_POINTS_TEXT",
                                                                     {}),
                                           3, {0.0f, 8.0f}, glm::vec2(0.0f));
    back->addChild(points);
    back->addChild(ui_lib::line::create({82.0f, 2.0f}, {0.0f, 160.0f}, 0xFFFFFFFFu, 0.2f));
    back->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    alignToTop(back);

    UIElement* item = ui_lib::empty::create("Item", back->getSize() + glm::vec2(4.0f, 0.0f), glm::vec2(0.0f));
    item->addChild(back);
    item->scaleToSize(item->getSize() * scale, false);
    return item;
}

UIElement* ActivityEventMainPopup::_rewardsItem(unsigned level, float scale) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rewards == mTabType))
        return nullptr;
    api::ActivityEvent* feature = _feature();
    if (!feature)
        return nullptr;
    bool mainPrize = false;
    if (!feature->hasRewardsAtCheckpoint(level, mainPrize))
        return nullptr;
    const uint32_t tracks = feature->getPassLevelsCount();
    const Layout layout = layoutFor(tracks);
    UIElement* back = lib::scaledBack("Back", {mainPrize ? 160.0f : 134.0f, layout.height}, glm::vec2(0.0f),
                                      0xFF000000u, 0.3f);
    back->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    back->addChild(
        gradient(mainPrize ? "activity_event_item_wide_gradient" : "activity_event_item_tight_gradient", 0.0f,
                 Pass::Free, false));
    for (uint32_t track = 0; track < tracks; ++track) {
        const Pass pass = Pass(track);
        const float y = track == 0 ? 0.0f : bandY(track);
        if (track > 0)
            back->addChild(gradient(mainPrize ? "activity_event_item_wide_gradient"
                                              : "activity_event_item_tight_gradient",
                                    y + 318.0f, pass, true));
        const api::ActivityEvent::CheckpointReward& reward = feature->getCheckpointReward(level, pass);
        const bool collected = reward.isCollected();
        const bool can = feature->canCollectCheckpointReward(level, pass, false);
        const bool owned = track == 0 || feature->getShop().hasGeneralPass(pass);
        const auto collect = [this, alive = getLivenessToken(), level, pass] {
            if (!alive.expired())
                _onCollectReward(level, pass);
        };
        const auto buyPass = [this, alive = getLivenessToken(), pass] {
            if (!alive.expired())
                _showBuyPassPopup(pass);
        };
        if (reward.isMainPrize) {
            const MainPrizeType type = reward.mainPrizeType;
            const auto details = [this, alive = getLivenessToken(), type] {
                if (alive.expired())
                    return;
                const ActivityEventSpecialPrizePopup::PopupParam param{mFeatureType, type};
                PopupPage::show(ActivityEventSpecialPrizePopup::getPageName(), Params(UniParam<1024u>(param)),
                                nullptr);
            };
            const glm::vec2 iconPos = track == 0 ? glm::vec2(0.0f, 77.0f) : glm::vec2(0.0f, y + 247.0f);
            back->addChild(
                withZ(ui_lib::glow::create(iconPos, color(lib::passLevelTitleColor(pass)), 200.0f, 1.0f), 2));
            char name[24];
            std::snprintf(name, sizeof(name), "RewardIcon_%u", track);
            UIElement* icon = withZ(ui_lib::empty::create(name, glm::vec2(120.0f), iconPos), 3);
            if (Material* material = feature->getMainPrizeMaterial(type)) {
                icon->getProp<UIPImage>()->setMaterial(material, true);
                icon->scaleToSize(icon->getSize() * 0.3f, true);
            }
            back->addChild(icon);
            std::function<void()> action = details;
            if (collected) {
                icon->setAlpha(0.5f, false);
                icon->addChild(
                    withZ(ui_lib::image::create("Check", "check_box_2_marker", {2.0f, -9.0f}, 0.8f), 5));
            } else if (owned && can) {
                icon->addChild(
                    withZ(ui_lib::image::create("Attention", "attention", {0.0f, -42.0f}, 0.6f), 5));
                icon->addChild(labelBox("IDS_COMMON_BUTTON_COLLECT", {0.0f, -4.0f}));
                action = collect;
            } else if (!owned) {
                UIElement* lock = withZ(ui_lib::image::create("Lock", "icon_lock", {51.0f, -34.0f}, 0.6f), 5);
                lock->setAlpha(0.5f, false);
                icon->addChild(lock);
                if (can) {
                    icon->addChild(labelBox("IDS_COMMON_BUTTON_GET", {0.0f, -4.0f}));
                    action = buyPass;
                }
            }
            back->addChild(tapArea(
                {150.0f, 135.0f}, track == 0 ? glm::vec2(0.0f, 73.0f) : glm::vec2(0.0f, y + 243.0f), action));
            continue;
        }
        if (reward.isEmpty())
            continue;
        const glm::vec2 cardsPos = track == 0 ? glm::vec2(0.0f, 73.0f) : glm::vec2(0.0f, y + 243.0f);
        const std::string holderName = "Reward_" + std::to_string(track);
        UIElement* cards = withZ(ui_lib::empty::create(holderName.c_str(), glm::vec2(135.0f), cardsPos), 3);
        back->addChild(cards);
        if (UIElement* shown = ui_lib::reward::available(reward, true, true, 0.36f, glm::vec2(0.0f), 0,
                                                         ui_lib::reward::LockedType::None, 0.0f, 0.0f, false,
                                                         ui_lib::reward::CollectedType::Marker))
            cards->addChild(shown);
        if (collected) {
            cards->multiplyAlpha(0.5f, true);
            cards->addChild(
                withZ(ui_lib::image::create("Check", "check_box_2_marker", {2.0f, -5.0f}, 0.8f), 5));
        } else if (owned && can) {
            cards->addChild(withZ(ui_lib::image::create("Attention", "attention", {0.0f, -42.0f}, 0.6f), 5));
            cards->addChild(labelBox("IDS_COMMON_BUTTON_COLLECT", {0.0f, track == 0 ? 0.0f : -4.0f}));
            back->addChild(tapArea({135.0f, 135.0f}, cardsPos, collect));
        } else if (!owned) {
            UIElement* lock = withZ(ui_lib::image::create("Lock", "icon_lock", {40.0f, -30.0f}, 0.6f), 5);
            lock->setAlpha(0.5f, false);
            cards->addChild(lock);
            if (can) {
                cards->addChild(labelBox("IDS_COMMON_BUTTON_GET", {0.0f, -4.0f}));
                back->addChild(tapArea({135.0f, 135.0f}, cardsPos, buyPass));
            }
        }
    }
    _rewardsItemBar(level, back);
    alignToTop(back);
    UIElement* item = ui_lib::empty::create("Item", back->getSize() + glm::vec2(2.0f, 0.0f), glm::vec2(0.0f));
    item->addChild(back);
    item->scaleToSize(item->getSize() * scale, false);
    return item;
}

// ---- The level's badge and bar

void ActivityEventMainPopup::_rewardsItemBar(unsigned level, UIElement* back) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rewards == mTabType))
        return;
    const api::ActivityEvent* feature = _feature();
    if (!feature)
        return;
    const uint32_t levels = feature->getCheckpointsCount();
    const int64_t points = feature->getPoints();
    const int64_t box = feature->isPremiumPointsBoxActive() ? int64_t(feature->getPremiumPointsBox()) : 0;
    const auto need = [feature](int64_t index) -> int64_t {
        return index < 0 ? 0 : int64_t(feature->getPointsToCheckpoint(uint32_t(index)));
    };
    const auto rewarded = [feature](int64_t index) {
        bool mainPrize = false;
        return feature->hasRewardsAtCheckpoint(uint32_t(index), mainPrize);
    };
    // The first rewarded level after `from`, or the level count.
    const auto nextRewarded = [&](int64_t from) {
        int64_t index = from + 1;
        while (index < int64_t(levels) && !rewarded(index))
            ++index;
        return index;
    };
    // `from` lowered over unrewarded levels to just above the previous rewarded one.
    const auto lowered = [&](int64_t from) {
        while (from >= 0 && !rewarded(from))
            --from;
        return from;
    };
    const int64_t cur = feature->getCurrentCheckpointIndex(false);
    const bool reached = cur >= int64_t(level);

    UIElement* badge =
        withZ(ui_lib::image::create(
                  "Badge", reached ? "activity_event_level_bg_enabled" : "activity_event_level_bg_disabled",
                  {0.0f, 163.0f}, 0.55f),
              8);
    badge->setAlign(Align::TopCenter);
    ui_lib::text::Info style = textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu);
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    badge->addChild(lib::plainText("Value", std::to_string(level + 1), {50.0f, -1.0f}, style, {0.0f, -3.0f}));
    if (reached)
        badge->addChild(withZ(ui_lib::glow::create({0.0f, -3.0f}, 0xFFFFA200u, 120.0f, 1.0f), -1));
    back->addChild(badge);

    float width = back->getSize().x;
    float g = 0.0f;
    if (level == 0 || level + 1 == levels) {
        const bool leftEnd = level == 0;
        UIElement* end =
            withZ(ui_lib::image::create(leftEnd ? "bar_bkg_lt" : "bar_bkg_rt", {0.0f, 160.0f}), 1);
        end->setSize({15.0f, 30.0f});
        end->setAlign(leftEnd ? Align::TopLeft : Align::TopRight);
        end->setAnchor(leftEnd ? Align::CenterLeft : Align::CenterRight);
        back->addChild(end);
        g = leftEnd ? 2.0f : -2.0f;
        width -= 5.0f;
    }
    UIElement* frame = withZ(ui_lib::image::create("bar_bkg_ct", {g, 160.0f}), 1);
    frame->setSize({width + 2.0f, 30.0f});
    frame->setAlign(Align::TopCenter);
    back->addChild(frame);

    // A share of the points between two levels; none over a non-positive
    // span (a config whose levels cost nothing).
    const auto share = [&](int64_t gained, int64_t from, int64_t to, double& value) {
        const int64_t span = need(to) - need(from);
        if (span <= 0)
            return false;
        value = double(gained - need(from)) / double(span);
        return true;
    };
    double fill = 0.0;
    bool hasFill = false;
    if (reached) {
        fill = 1.0;
        hasFill = true;
    } else {
        const int64_t next = nextRewarded(cur);
        const int64_t from = lowered(cur);
        if (next >= int64_t(level) && share(points, from, next, fill) && fill > 0.0)
            hasFill = true;
    }
    if (hasFill)
        back->addChild(progressBar("Bar", width, g, float(std::min(fill, 1.0)), 0));
    if (box <= 0 || fill >= 1.0)
        return;
    int64_t withBox = feature->getCurrentCheckpointIndex(true);
    double boxFill = 1.0;
    if (withBox < int64_t(level)) {
        const int64_t next = nextRewarded(withBox);
        withBox = lowered(withBox);
        if (next < int64_t(level))
            return;
        if (next == int64_t(level)) {
            if (!share(points + box, withBox, int64_t(level), boxFill) || !(boxFill > 0.0))
                return;
            UIElement* safe = withZ(ui_lib::image::create("Safe", "activity_event_safe_icon",
                                                          {width * float(boxFill) + g, 160.0f}, 0.6f),
                                    10);
            safe->setAlign(Align::TopLeft);
            safe->addChild(withZ(ui_lib::glow::create(glm::vec2(0.0f), 0xFFFFBA00u, 100.0f, 1.0f), -1));
            back->addChild(safe);
        }
    }
    back->addChild(progressBar("BoxBar", width, g, float(std::min(boxFill, 1.0)), 0xFFEA7711u));
}

// ---- Markers

void ActivityEventMainPopup::_rewardsUpdateMarkers() {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rewards == mTabType))
        return;
    const api::ActivityEvent* feature = _feature();
    UIElement* scroller = getRoot()->getChildByPath("Screen.Content.Layer_1.Scroller");
    if (!feature || !scroller || !mRewardsMarkerLeft || !mRewardsMarkerRight)
        return;
    const UIPDynamicScroller* dynamic = scroller->findProp<UIPDynamicScroller>();
    const int first = dynamic->getFirstIndex();
    const int last = dynamic->getLastIndex();
    if (first == mRewardsFirstVisible)
        return;
    mRewardsFirstVisible = first;
    mRewardsMarkerLeftAlpha = mRewardsMarkerRightAlpha = 0.0f;
    const uint32_t levels = feature->getCheckpointsCount();
    uint32_t index = 0;
    if (first > 0 && feature->findCollectableCheckpoint(index, 0, uint32_t(first))) {
        ui_tools::changeText(mRewardsMarkerLeft->getChild("Value"), std::to_string(index + 1).c_str());
        mRewardsMarkerLeftAlpha = 1.0f;
    }
    if (last + 1 < int(levels) && feature->findCollectableCheckpoint(index, uint32_t(last + 1), levels)) {
        ui_tools::changeText(mRewardsMarkerRight->getChild("Value"), std::to_string(index + 1).c_str());
        mRewardsMarkerRightAlpha = 1.0f;
    }
}

void ActivityEventMainPopup::_rewardsUpdate(float dt) {
    for (auto [marker, target] : {std::pair{mRewardsMarkerLeft, mRewardsMarkerLeftAlpha},
                                  std::pair{mRewardsMarkerRight, mRewardsMarkerRightAlpha}})
        if (marker)
            marker->setAlpha(ui_lib::approach(marker->getAlpha(), target, kMarkerSpeed * dt), true);
}

// ---- Collecting

void ActivityEventMainPopup::_onCollectReward(unsigned level, GeneralPassLevel passLevel) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Rewards == mTabType))
        return;
    api::ActivityEvent* feature = _feature();
    if (!feature || !feature->canCollectCheckpointReward(level, passLevel))
        return;
    const api::ActivityEvent::CheckpointReward& reward = feature->getCheckpointReward(level, passLevel);
    if (!reward.isMainPrize) {
        const gameAPI::Reward copy = reward;
        feature->collectCheckpointReward(level, passLevel);
        _rewards(true);
        PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(copy), nullptr);
        return;
    }
    if (PlayerProfile::getUnitsInventory().getFreeSlots() == 0) {
        InGameNotification::show(ui_tools::localize("IDS_ACTIVITY_EVENT_MAIN_UNITS_SLOTS_WARNING"));
        return;
    }
    const MainPrizeType type = reward.mainPrizeType;
    const int32_t featureType = mFeatureType;
    feature->openMainPrizeAtCheckpoint(
        level, passLevel,
        [this, open = std::weak_ptr<bool>(mPrizeToken), level, passLevel, type, featureType](
            const gameAPI::Reward& limited, const gameAPI::Reward& unique, const gameAPI::Reward& main) {
            if (open.expired())
                return;
            ActivityEventRewardPopup::PopupParam param;
            param.limitedReward = limited;
            param.uniqueReward = unique;
            param.reward = main;
            param.featureType = featureType;
            param.mainPrizeType = type;
            char path[48];
            std::snprintf(path, sizeof(path), "Item.Back.RewardIcon_%u", unsigned(passLevel));
            UIElement* scroller = getRoot()->getChildByPath("Screen.Content.Layer_1.Scroller");
            UIElement* column =
                scroller ? scroller->findProp<UIPDynamicScroller>()->findItem(int(level)) : nullptr;
            if (UIElement* icon = column ? column->getChildByPath(path) : nullptr) {
                param.startPosition = icon->getAbsCenter() - render::get()->getScreenSize() * 0.5f;
                param.startSize = icon->getSize() * icon->getScale();
                icon->setHidden(true, 0);
            }
            PopupPage::show(ActivityEventRewardPopup::getPageName(), Params(UniParam<1024u>(param)), this);
        });
}

} // namespace activity_event::ui
