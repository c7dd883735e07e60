#include "sources/Features/WarBase/UI/Popups/FastRewardPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/WarBase/Api/Logics/FastRewardsLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

namespace war_base::ui {
namespace {

using api::FastRewardsLogic;
using vip::api::VipFacts;

constexpr glm::vec2 kSkinSize{696.0f, 473.0f};
constexpr uint32_t kTextColor = 0xff282014u;

ui_lib::text::Info textStyle(Font::Size size = Font::Size::S17) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = size;
    style.color = kTextColor;
    return style;
}

void setLocalized(UIElement* elem, const char* key, const char* tag, const std::string& value) {
    if (UIPLocalizable* text = elem ? elem->getProp<UIPLocalizable>() : nullptr)
        text->setKeyAndParams(key, {{tag, value, nullptr, false}}, true);
}

} // namespace

std::string FastRewardPopup::vipLevelsText() {
    std::string text;
    for (uint32_t level = 1; level <= VipFacts::getLevelCount(); ++level) {
        bool granted = false;
        bool changed = false;
        VipFacts::getAbilityChange(level, VipFacts::LevelAbility::FastReward, granted, changed);
        if (!granted && !changed)
            continue;
        if (!text.empty())
            text += ", ";
        text += std::to_string(level);
    }
    return text;
}

bool FastRewardPopup::_canCreate() {
    return FastRewardsLogic::get() != nullptr;
}

void FastRewardPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create(kSkinSize, glm::vec2(0.0f), 2));
    // A tap beside the skin does nothing; only the close button closes.
    _createScreenBtn([] {});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_WAR_BASE_FAST_REWARD_TITLE"));
    ui_tools::placeInParent(
        ui_lib::text::create("AvailableNum", "", {600.0f, -1.0f}, textStyle(), {0.0f, -65.0f}, true));
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "IDS_WAR_BASE_FAST_REWARD_VIP_DESC", {{"&list", vipLevelsText(), nullptr, false}}, {600.0f, -1.0f},
        textStyle(), {0.0f, -36.0f}, true));
    // Whole hours: 5400 s is one hour.
    const int hours = static_cast<int>(static_cast<float>(FastRewardsLogic::getDuration()) / 3600.0f);
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "IDS_WAR_BASE_FAST_REWARD_MAIN_DESC", {{"&hours", std::to_string(hours), nullptr, false}},
        {600.0f, -2.0f}, textStyle(Font::Size::S20), {0.0f, 30.0f}, true));
    ui_tools::placeInParent(
        ui_lib::text::create("ResetTime", "", {600.0f, -1.0f}, textStyle(), {0.0f, 122.0f}, true));
    ui_tools::popParent();
    _updateTimer();
    mTimer = VantorTimer::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _updateTimer();
        },
        true, "", 1.0f);
    ui_tools::placeInParent(ui_lib::button::create("Collect", nullptr,
                                                   [alive = getLivenessToken(), this] {
                                                       if (!alive.expired())
                                                           _onCollect();
                                                   },
                                                   {0.0f, 178.0f}));
    ui_tools::clearParents();
    _updateContent();
}

void FastRewardPopup::_updateTimer() {
    const FastRewardsLogic* logic = FastRewardsLogic::get();
    UIElement* text = getRoot() ? getRoot()->getChildByPath("Skin.Paper.ResetTime") : nullptr;
    if (!logic || !text)
        return;
    setLocalized(text, "IDS_WAR_BASE_FAST_REWARD_NEW_IN_TIME", "&time",
                 ui_tools::timeToShortString(logic->getSecondsToReset(), false).data());
}

void FastRewardPopup::_updateContent() {
    const FastRewardsLogic* logic = FastRewardsLogic::get();
    if (!logic || !getRoot())
        return;
    setLocalized(getRoot()->getChildByPath("Skin.Paper.AvailableNum"),
                 "IDS_WAR_BASE_FAST_REWARD_AVAILABLE_NUM", "&num",
                 std::to_string(logic->getAvailableCount()));
    UIElement* button = getRoot()->getChildByPath("Skin.Collect");
    if (!button)
        return;
    if (!logic->hasClaimsLeft()) {
        ui_lib::button::setTextDefault("IDS_COMMON_BUTTON_COLLECT", button);
        button->setDisabled(true, true);
    } else if (logic->isNextFree()) {
        ui_lib::button::setTextWithTitle("IDS_COMMON_BUTTON_FREE", "IDS_COMMON_BUTTON_COLLECT", button);
    } else {
        const gameAPI::resource::Type gold = gameAPI::resource::Type::Gold;
        ui_lib::button::setIconValueAndTitle(ui_lib::resources::getIconName(gold).c_str(),
                                             static_cast<long long>(logic->getNextPrice().getAmount(gold)),
                                             "IDS_COMMON_BUTTON_COLLECT", button);
    }
}

void FastRewardPopup::_onCollect() {
    FastRewardsLogic* logic = FastRewardsLogic::get();
    if (!logic)
        return;
    if (!logic->canCollectReward()) {
        resource_tool::showNotEnoughtWarning(logic->getNextPrice());
        return;
    }
    const gameAPI::Reward reward = logic->getReward();
    logic->collectReward();
    _updateContent();
    PopupPage::show("RewardPopup", Params(reward), nullptr);
}

} // namespace war_base::ui
