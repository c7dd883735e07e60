#include "sources/Features/Quests/UI/BattlePassBuyPointsPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"
#include "sources/Features/Quests/UI/battle_pass_ui_tools.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <climits>
#include <string>

namespace quests::ui {
namespace {

using Type = ui_event_tool::Type;

constexpr float kRewardsWidth = 750.0f;
constexpr float kRewardsHeight = 278.0f;

UIPLocalizable::FormatParam amountParam(int amount) {
    return {"&amount", std::to_string(amount), {}, false};
}

} // namespace

std::map<int, gameAPI::Reward>& BattlePassBuyPointsPopup::_rewardCache() {
    static std::map<int, gameAPI::Reward> cache;
    return cache;
}

BattlePassBuyPointsPopup::~BattlePassBuyPointsPopup() = default;

bool BattlePassBuyPointsPopup::_validateCreationParam(Params& params) {
    if (!params.holds<Type>())
        return false;
    mType = params.getValue<Type>();
    return true;
}

void BattlePassBuyPointsPopup::_onShow() {
    _rewardCache().clear();
    mPass = BattlePassAndTempQuestsPopup::passOf(mType);
    mAmountTextKey = mType == Type::OilBattlePass ? "IDS_OIL_BATTLE_PASS_BUY_POINTS_NUM"
                                                  : "IDS_BATTLE_PASS_BUY_POINTS_NUM";
    PopupPage::_onShow();
    if (!mPass) {
        mClosing = true;
        return;
    }
    const int64_t step =
        int64_t(mPass->getCheckpointCondition(1)) - int64_t(mPass->getCheckpointCondition(0));
    // A pass of fewer than two checkpoints, or of thresholds that do not
    // rise, has no step to sell points in.
    if (!TOLMAR_SOFT_ASSERT_MSG(step > 0, "battle pass points step: %lld", (long long)step)) {
        mClosing = true;
        return;
    }
    mStep = int(std::min<int64_t>(step, INT_MAX));
    mMaxPoints = int(std::min<uint64_t>(mPass->getPointsToFinish(), INT_MAX));
    mAmount = 1;

    UIElement* skin = ui_lib::skin::create({824.0f, 592.0f}, glm::vec2(0.0f), 2);
    getRoot()->addChild(skin);
    _createScreenBtn(nullptr);
    UIElement* paper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    paper->addChild(ui_lib::header::create(paper, "IDS_BATTLE_PASS_BUY_POINTS_TITLE"));
    paper->addChild(ui_lib::line::create("Line", {629.0f, 2.0f}, {0.0f, 103.0f}, 0xFFE6D0ACu, 1.0f));
    mAmountText = ui_lib::text::createLocalized(
        "Amount", mAmountTextKey.data(), {amountParam(mAmount)}, {600.0f, -1.0f},
        pass_ui::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF000000u), {0.0f, 130.0f}, true);
    paper->addChild(mAmountText);
    // The slider refuses a range without room to move: the one amount left
    // is then the points still missing.
    if (mMaxPoints > mStep) {
        const ui_lib::slider::Info info{mMaxPoints, mStep, mStep, mAmount, mStep};
        if (UIElement* slider = ui_lib::slider::create(
                {0.0f, 184.0f}, ui_lib::slider::Color::Swamp, true, [this](int value) { _setAmount(value); },
                info))
            paper->addChild(slider);
    }
    mRewardsScroller =
        ui_lib::scroller::createVertical("Rewards", {kRewardsWidth, kRewardsHeight}, {0.0f, -36.0f});
    paper->addChild(mRewardsScroller);

    mBuyButton = ui_lib::button::create("BuyButton", ui_lib::button::Type::Normal,
                                        ui_lib::button::Color::Color0, [this] { _onBuy(); }, {0.0f, 58.0f});
    ui_tools::setAlign(mBuyButton, 7);
    skin->addChild(mBuyButton);
    const gameAPI::Resources price = mPass->getBuyPointsPrice(mAmount);
    if (price.size() > 0)
        ui_lib::button::setIconAndValue(ui_lib::resources::getIconName(price.at(0).type).c_str(),
                                        static_cast<long long>(price.at(0).amount), mBuyButton);

    _setAmount(std::min(mStep, mMaxPoints));
}

bool BattlePassBuyPointsPopup::_onUpdate(float dt) {
    if (mClosing) {
        closeImmediately();
        return false;
    }
    return PopupPage::_onUpdate(dt);
}

void BattlePassBuyPointsPopup::_setAmount(int amount) {
    if (amount == mAmount || !mPass)
        return;
    mAmount = amount;
    mAmountText->getProp<UIPLocalizable>()->setKeyAndParams(mAmountTextKey.data(), {amountParam(mAmount)});
    const gameAPI::Resources price = mPass->getBuyPointsPrice(mAmount);
    if (UIElement* value = mBuyButton->getChildByPath("Content.Align.Value"))
        value->getProp<UIPText>()->setText(std::to_string(price.size() > 0 ? price.at(0).amount : 0).c_str());
    const int checkpoints = mPass->getCheckpointsForPoints(uint32_t(mAmount));
    if (checkpoints != mShownCheckpoints)
        _showRewards(checkpoints);
}

void BattlePassBuyPointsPopup::_showRewards(int checkpoints) {
    mShownCheckpoints = checkpoints;
    auto& cache = _rewardCache();
    auto found = cache.find(checkpoints);
    if (found == cache.end())
        found = cache.emplace(checkpoints, mPass->getRewardForPoints(uint32_t(mAmount))).first;
    UIPScroller* scroller = mRewardsScroller->getProp<UIPScroller>();
    scroller->clear(true);
    float height = 0.0f;
    if (!found->second.isEmpty())
        if (UIElement* cards = ui_lib::reward::available(found->second, false, true, 0.45f, glm::vec2(0.0f),
                                                         5, ui_lib::reward::LockedType::None, 0.0f, 0.0f,
                                                         false, ui_lib::reward::CollectedType::Marker)) {
            // The list runs down from its top.
            ui_tools::setAlign(cards, 1);
            ui_tools::setAnchor(cards, 1);
            scroller->addElement(cards);
            height = cards->getSize().y;
        }
    scroller->updateContent();
    mRewardsScroller->setSize({kRewardsWidth, std::min(height, kRewardsHeight)});
}

void BattlePassBuyPointsPopup::_onBuy() {
    if (!mPass)
        return;
    if (mPass->canBuyPoints(mAmount)) {
        mPass->buyPoints(mAmount);
        _close();
        return;
    }
    resource_tool::showNotEnoughtWarning(mPass->getBuyPointsPrice(mAmount));
}

} // namespace quests::ui
