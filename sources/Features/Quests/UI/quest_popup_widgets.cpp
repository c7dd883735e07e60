#include "sources/Features/Quests/UI/quest_popup_widgets.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"

namespace quests::ui::widgets {

namespace button = ui_lib::button;

UIElement* createScreenHeader(UIElement* root, std::function<void()> onClose, const char* titleKey) {
    ui_tools::clearParents();
    UIElement* screen = ui_lib::empty::create("Screen", {10.0f, 10.0f}, glm::vec2(0.0f));
    // Mode 4 follows the parent, so the screen joins the root first.
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(4, true);

    UIElement* close = button::createIcon("CloseBtn", button::Color::Color7, "button_icon_close_2",
                                          std::move(onClose), {34.0f, 32.0f}, false);
    ui_tools::setAlign(close, 2);
    screen->addChild(close);
    UIElement* line = ui_lib::line::create("Line", {10.0f, 40.0f}, {10.0f, 12.0f}, 0xFF000000u, 0.5f);
    ui_tools::setAlign(line, 0);
    ui_tools::setAnchor(line, 0);
    screen->addChild(line);
    line->getProp<UIPScreenResizable>()->setCallback(
        [line, root](UIElement*) {
            line->setSize({root->getSize().x - 80.0f, 40.0f});
        },
        true);

    ui_lib::text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S30;
    style.color = 0xFFEEDCB9u;
    UIElement* title =
        ui_lib::text::createLocalized("Title", titleKey, {800.0f, 40.0f}, style, {0.0f, 36.0f}, true);
    title->setZOrder(4);
    ui_tools::setAlign(title, 1);
    screen->addChild(title);
    return screen;
}

UIElement* smallButton(const char* name, button::Color color, const char* key, button::Callback tap,
                       const glm::vec2& pos) {
    UIElement* control = button::create(name, button::Type::Small, color, std::move(tap), pos);
    button::setText(key, Font::Size::S15, control, 2);
    return control;
}

UIElement* emptyButtonPlace(const glm::vec2& pos) {
    UIElement* place = ui_lib::image::create("EmptyPlace", "button_small_bkg", pos);
    place->getProp<UIPImage>()->setColor(0xFF000000u);
    place->setAlpha(0.1f, false);
    return place;
}

std::string questButtonName(uint32_t uid) {
    return "quest_" + std::to_string(uid) + "_btn";
}

void showReward(const gameAPI::Reward& reward) {
    PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
}

void showRewardWithSafe(const gameAPI::Reward& reward, const gameAPI::Reward& vipReward) {
    ui_rewards_queue::Entry own;
    own.reward = reward;
    own.caption = "IDS_COMMON_REWARD_YOUR";
    ui_rewards_queue::addReward(own);
    ui_rewards_queue::Entry kept;
    kept.reward = vipReward;
    kept.tag = "safe";
    kept.caption = "IDS_COMMON_REWARD_VIP";
    kept.captionFont = 1;
    kept.captionColor = 0xFFFFE950u;
    ui_rewards_queue::addReward(kept);
    ui_rewards_queue::setTitle("IDS_COMMON_REWARD_VIP_IN_SAFE");
    PopupPage::show("RewardPopup", nullptr);
}

} // namespace quests::ui::widgets
