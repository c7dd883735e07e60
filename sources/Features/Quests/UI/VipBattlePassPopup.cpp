#include "sources/Features/Quests/UI/VipBattlePassPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Quests/Api/VipBattlePass.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_screen_header.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/props/UIPConnection.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace battle_pass::ui {
namespace {

using api::VipBattlePass;
namespace button = ui_lib::button;

constexpr float kEndColumnWidth = 174.0f;
constexpr float kColumnWidth = 171.0f;
constexpr float kColumnHeight = 240.0f;
constexpr float kBarShift = 1.5f;
constexpr float kScrollMargin = 20.0f;
// The main prize panel keeps this far right of the last column's left edge.
constexpr float kPanelFollowDistance = 176.0f;
constexpr uint32_t kGold = 0xFFFFD24Au;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

ui_lib::text::Info style(Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    return info;
}

UIElement* image(const char* name, const glm::vec2& pos, const glm::vec2& size, unsigned alignAndAnchor,
                 int z) {
    UIElement* elem = ui_lib::image::create(name, pos);
    elem->setSize(size);
    elem->setAlignAndAnchor(alignAndAnchor, alignAndAnchor);
    elem->setZOrder(z);
    return elem;
}

// The gold shade over a checkpoint the points have not reached yet.
void addGradient(UIElement* area, const glm::vec2& pos) {
    UIElement* gradient = ui_lib::image::create("gradient", pos);
    gradient->setSize(area->getSize());
    gradient->getProp<UIPImage>()->setColor(kGold);
    gradient->setZOrder(1);
    area->addChild(gradient);
}

// The share of the segment from the previous condition up to this one; in
// double, so conditions that do not rise give a full or an empty bar.
float segmentPercent(uint32_t points, uint32_t previous, uint32_t condition) {
    if (points >= condition)
        return 100.0f;
    if (points <= previous)
        return 0.0f;
    const double share = (double(points) - double(previous)) / (double(condition) - double(previous)) * 100.0;
    return float(std::clamp(share, 0.0, 100.0));
}

UIElement* conditionBar(const glm::vec2& pos, bool withBacking, float percent, uint32_t condition) {
    UIElement* bar = ui_lib::progress_bar::createColor3({170.0f, 23.0f}, pos, withBacking, false);
    if (UIPBar* fill = bar->findProp<UIPBar>())
        fill->setValue(percent);
    bar->addChild(ui_lib::text::create("Condition", String::fromUInt(condition).data(), {150.0f, 30.0f},
                                       style(Font::Size::S15, kWhite), {0.0f, -1.0f}, true));
    return bar;
}

bool holdsUnitOrCommander(const gameAPI::Reward& reward) {
    return std::any_of(reward.getItems().begin(), reward.getItems().end(),
                       [](const gameAPI::RewardItem& item) {
                           return item.getType() == gameAPI::RewardItem::Type::Unit ||
                                  item.getType() == gameAPI::RewardItem::Type::Commander;
                       });
}

} // namespace

void registerVipBattlePassPopup() {
    static PopupCreator<VipBattlePassPopup> vipBattlePassPopup(VipBattlePassPopup::kPageName);
}

void VipBattlePassPopup::_onShow() {
    PopupPage::_onShow();
    gameAPI::protocol::visitPage(VipBattlePass::kFeatureType, "");
    ui_tools::clearParents();
    UIElement* root = getRoot();
    UIElement* screen =
        ui_lib::screen_header::create(root, 0, [this] { _close(); }, "IDS_VIP_BATTLE_PASS_MAIN_TITLE");

    screen->addChild(ui_lib::text::createLocalized("Timer", "IDS_QUESTS_ENDS_IN", {{"&time", "", {}, false}},
                                                   {800.0f, 40.0f}, style(Font::Size::S17, kWhite),
                                                   {0.0f, -240.0f}, true));
    UIElement* skin = ui_lib::skin::create({1001.0f, 497.0f}, {0.0f, 30.0f}, 2);
    screen->addChild(skin);
    skin->addChild(ui_lib::paper::createInPopup(skin));

    _timer();
    _content(false);
    regEvent(VipBattlePass::kChangedEvent, [this](void*) {
        _timer();
        _content(false);
    });
    if (VipBattlePass* pass = VipBattlePass::get())
        pass->saveUpdateTimestamp();
}

void VipBattlePassPopup::_timer() {
    UIElement* timer = getRoot()->getChildByPath("Screen.Timer");
    if (!timer)
        return;
    timer->getProp<UIPTimer>()->start(
        [] {
            const VipBattlePass* pass = VipBattlePass::get();
            return pass ? pass->getSecondsLeft() : 0u;
        },
        [](UIElement* elem, unsigned int seconds) {
            elem->getProp<UIPLocalizable>()->setKeyAndParams(
                "IDS_QUESTS_ENDS_IN",
                {{"&time", ui_tools::timeToShortString(seconds, false).data(), {}, false}});
        });
}

void VipBattlePassPopup::_content(bool keepScroll) {
    UIElement* paper = getRoot()->getChildByPath("Screen.Skin.Paper");
    const VipBattlePass* pass = VipBattlePass::get();
    if (!paper || !pass)
        return;
    bool hasOffset = false;
    glm::vec2 offset(0.0f);
    if (const UIElement* old = paper->getChild("Scroller")) {
        offset = old->findProp<UIPScroller>()->getOffset();
        hasOffset = true;
    }
    paper->removeAllChildren(true);

    const uint32_t points = pass->getPoints();
    const int count = pass->getCheckpointsCount();
    UIElement* banner = ui_lib::image::create("vip_battle_pass_banner", {0.0f, -121.0f});
    paper->addChild(banner);
    banner->addChild(ui_lib::text::createLocalized("IDS_VIP_BATTLE_PASS_MAIN_DESC", {901.0f, 40.0f},
                                                   style(Font::Size::S17, kWhite), {0.0f, 63.0f}, true));
    banner->addChild(ui_lib::text::create("Points", String::fromUInt(points).data(), {70.0f, 40.0f},
                                          style(Font::Size::S25, 0xFFFFE950u), {411.0f, -68.0f}, true));

    UIElement* scroller = ui_lib::scroller::create("Scroller", {741.0f, 253.0f}, {-96.0f, 97.0f});
    paper->addChild(scroller);
    UIPScroller* track = scroller->getProp<UIPScroller>();
    // Without checkpoints the track stays empty and there is no main prize.
    if (count == 0) {
        track->updateContent();
        return;
    }

    const int last = count - 2;
    UIElement* lastColumn = nullptr;
    bool hasTarget = false;
    glm::vec2 target(0.0f);
    float x = 0.0f;
    for (int i = 0; i <= last; ++i) {
        const bool first = i == 0;
        const bool end = i == last && !first;
        const float shift = first ? kBarShift : end ? -kBarShift : 0.0f;
        const float width = first || end ? kEndColumnWidth : kColumnWidth;
        const uint32_t condition = pass->getCheckpointCondition(i);
        const uint32_t previous = first ? 0u : pass->getCheckpointCondition(i - 1);
        const bool reached = points >= condition;

        UIElement* column =
            ui_lib::empty::create(String::fromUInt(unsigned(i)).data(), {width, kColumnHeight}, {x, 0.0f});
        column->setAlignAndAnchor(3, 3);
        track->addElement(column);
        bool collected = false;
        UIElement* cell = _createCheckpoint(i, collected);
        cell->setPos({shift, 0.0f});
        column->addChild(cell);

        UIElement* area = ui_lib::text_area::create("Area", ui_lib::text_area::Type::Second, {153.0f, 196.0f},
                                                    {shift, -18.0f});
        if (pass->getReward(i, false, false).isCollected())
            area->setAlpha(0.5f, false);
        if (!reached)
            addGradient(area, {0.0f, -3.0f});
        column->addChild(area);
        if (!end) {
            UIElement* divider =
                ui_lib::line::create("Divider", {2.0f, 183.0f}, {0.0f, -19.0f}, 0xFFD7C4A3u, 1.0f);
            ui_tools::setAlign(divider, 5);
            divider->setZOrder(1);
            column->addChild(divider);
        }
        column->addChild(
            conditionBar({shift, 97.0f}, false, segmentPercent(points, previous, condition), condition));
        if (first) {
            column->addChild(image("bar_bkg_ct", {0.0f, 98.0f}, {159.0f, 30.0f}, 5, 1));
            column->addChild(image("bar_bkg_lt", {0.0f, 98.0f}, {15.0f, 30.0f}, 3, 1));
        } else if (end) {
            column->addChild(image("bar_bkg_ct", {0.0f, 98.0f}, {159.0f, 30.0f}, 3, 1));
            column->addChild(image("bar_bkg_rt", {0.0f, 98.0f}, {15.0f, 30.0f}, 5, 1));
        } else {
            column->addChild(image("bar_bkg_ct", {0.0f, 98.0f}, {171.0f, 30.0f}, 4, 1));
        }
        if (!end && !reached) {
            UIElement* notch = ui_lib::image::create("_white_4x4_", {85.0f, 98.0f});
            notch->setSize({2.0f, 25.0f});
            notch->getProp<UIPImage>()->setColor(0xFF8A8985u);
            notch->setZOrder(4);
            column->addChild(notch);
        }
        if (!keepScroll && collected) {
            target = {x - kScrollMargin, 0.0f};
            hasTarget = true;
        }
        if (end)
            lastColumn = column;
        x += width;
    }
    track->updateContent();
    if (keepScroll && hasOffset)
        track->scrollTo(offset);
    else if (hasTarget)
        track->scrollTo(target);
    else if (hasOffset)
        track->scrollTo(offset);

    const int prize = count - 1;
    const uint32_t prizeCondition = pass->getCheckpointCondition(prize);
    UIElement* panel = ui_lib::text_area::create("MainPrize", ui_lib::text_area::Type::Second,
                                                 {190.0f, 244.0f}, {373.0f, 95.0f});
    panel->setZOrder(100);
    paper->addChild(panel);
    addGradient(panel, glm::vec2(0.0f));
    panel->addChild(ui_lib::wreath::create({0.0f, -34.0f}, 0xFFDED0A7u, false, 0u, 0.66f));
    UIElement* caption =
        ui_lib::text::createLocalized("IDS_VIP_BATTLE_PASS_MAIN_MAIN_PRIZE", {150.0f, 40.0f},
                                      style(Font::Size::S15, 0xFF6B5444u), {0.0f, -111.0f}, true);
    caption->setZOrder(3);
    panel->addChild(caption);
    // A lone checkpoint has no segment before it: its bar is empty until
    // the points reach it.
    const float prizePercent =
        count == 1 ? (points >= prizeCondition ? 100.0f : 0.0f)
                   : segmentPercent(points, pass->getCheckpointCondition(prize - 1), prizeCondition);
    panel->addChild(conditionBar({0.0f, 97.0f}, true, prizePercent, prizeCondition));
    bool collected = false;
    panel->addChild(_createCheckpoint(prize, collected));

    if (!lastColumn)
        return;
    UIPConnection* follower = UIPConnection::getOrCreate(panel);
    const glm::vec2 start = panel->getAbsPos();
    auto follow = [panel, start](UIElement* column, const glm::vec2&) {
        const float columnX = column->getAbsPos().x;
        const float x = start.x - columnX > kPanelFollowDistance ? columnX + kPanelFollowDistance : start.x;
        panel->setAbsPos({x, start.y}, true);
    };
    follower->setPosCallback(follow);
    UIPConnection::getOrCreate(lastColumn)->connect(follower, UIPConnection::Move);
    follow(lastColumn, glm::vec2(0.0f));
}

UIElement* VipBattlePassPopup::_createCheckpoint(int index, bool& collected) {
    const VipBattlePass* pass = VipBattlePass::get();
    UIElement* cell = ui_lib::empty::create("Empty", {100.0f, 100.0f}, glm::vec2(0.0f));
    cell->setZOrder(5);
    const gameAPI::Reward reward = pass->getReward(index, false, false);
    const bool big = !holdsUnitOrCommander(reward);
    cell->addChild(ui_lib::reward::availableAt(reward, {0.0f, big ? -35.0f : -36.0f}, 1,
                                               ui_lib::reward::LockedType::NoMarks, true, false,
                                               big ? 0.44f : 0.32f));
    if (pass->getPoints() < pass->getCheckpointCondition(index))
        return cell;
    if (reward.isCollected()) {
        UIElement* marker = ui_lib::image::create("check_box_2_marker", {6.0f, 39.0f});
        marker->setZOrder(6);
        cell->addChild(marker);
        cell->setAlpha(cell->getAlpha() * 0.5f, true);
        collected = true;
        return cell;
    }
    UIElement* collect =
        button::create("Button", button::Type::Small, button::Color::Color0, "IDS_COMMON_BUTTON_COLLECT",
                       [this, index] { _collect(index); }, {0.0f, 50.0f});
    collect->setZOrder(4);
    cell->addChild(collect);
    return cell;
}

void VipBattlePassPopup::_collect(int index) {
    VipBattlePass* pass = VipBattlePass::get();
    if (!pass || !pass->canCollectReward(index, false))
        return;
    const gameAPI::Reward reward = pass->getReward(index, false, false);
    pass->collectReward(index, false);
    _content(true);
    if (!reward.getItems().empty())
        PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
}

void VipBattlePassPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Line", {0.0f, 50.0f}, false},
                     {"Screen.Title", {0.0f, 50.0f}, false},
                     {"Screen.CloseBtn", {0.0f, 50.0f}, false},
                     {"Screen.Timer", {0.0f, 50.0f}, true},
                     {"Screen.Skin", {0.0f, -100.0f}, true}},
                    nullptr, 0.0f);
}

void VipBattlePassPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}},
                                  {"Screen.Title", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.Timer", {0.0f, -50.0f}},
                                  {"Screen.Skin", {0.0f, 100.0f}}});
}

} // namespace battle_pass::ui
