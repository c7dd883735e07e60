#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_rewards_queue.h"

#include <algorithm>

namespace rewards_logic::ui {
namespace {

constexpr float kNewMedalScale = 0.46f;

const gameAPI::RewardItem* rewardItemOf(const UIElement* card) {
    const UIPCustomData* data = card ? card->findProp<UIPCustomData>() : nullptr;
    return data && data->getDataType() == UIPCustomData::Type::RewardItem ? &data->getRewardItem() : nullptr;
}

ui_lib::text::Info hintStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S20;
    info.shadow = true;
    info.shadowOffset = {1.0f, 1.0f};
    return info;
}

} // namespace

bool RewardPopup::_validateCreationParam(Params& params) {
    const gameAPI::Reward* reward = nullptr;
    if (params.holds<CustomParam>()) {
        const CustomParam& custom = params.getValue<CustomParam>();
        reward = &custom.reward;
        mCollectSound = custom.collectSound;
        mShowSkippedResources = custom.showSkippedResources;
    } else if (params.holds<gameAPI::Reward>()) {
        reward = &params.getValue<gameAPI::Reward>();
    }
    // Any other parameter shows the list as its caller filled it.
    if (reward) {
        ui_rewards_queue::clear();
        ui_rewards_queue::clearTitle();
        ui_rewards_queue::addRewardFromMessage(*reward);
    }
    return true;
}

void RewardPopup::_onShow() {
    if (mCollectSound.empty())
        mCollectSound = kDefaultCollectSound;
    PopupPage::_onShow();
    _createScreenBtn(true, {});
    UIElement* root = getRoot();
    if (!root)
        return;
    if (UIElement* screenBtn = root->getChild("ScreenBtn")) {
        UIElement* dim = ui_lib::image::create("Screen", "_white_4x4_", glm::vec2(0.0f));
        dim->getProp<UIPImage>()->setColor(0xFF000000u);
        dim->setAlpha(_getScreenAlpha(), true);
        dim->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
        screenBtn->addChild(dim);
        screenBtn->addChild(ui_lib::text::createLocalized("Text", "IDS_COMMON_TAP_ANYWHERE",
                                                          glm::vec2(800.0f, 40.0f), hintStyle(),
                                                          glm::vec2(0.0f, 280.0f), true));
        if (UIElement* extra = _createExtraElem())
            screenBtn->addChild(extra);
    }
    UIElement* skin = ui_lib::empty::create("Skin", glm::vec2(10.0f), glm::vec2(0.0f));
    skin->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    root->addChild(skin);
    if (UIElement* content = _createContent())
        skin->addChild(content);
}

UIElement* RewardPopup::_createContent() {
    UIElement* list =
        ui_rewards_queue::createListElem(_getCardsInRow(), glm::vec2(0.0f, -10.0f), glm::vec2(960.0f, 550.0f),
                                         mShowSkippedResources, mCollectTargets);
    _collectNewMedalCards();
    return list;
}

void RewardPopup::_collectNewMedalCards() {
    medal_logic::api::MedalJournal* journal = medal_logic::api::getMedalJournal();
    if (!journal)
        return;
    std::vector<uint32_t> newTypes = journal->takeNewOpened();
    for (const auto& [card, destination] : mCollectTargets) {
        const gameAPI::RewardItem* item = rewardItemOf(card);
        if (!item || item->getType() != gameAPI::RewardItem::Type::Medal)
            continue;
        // Each new type is presented once, for its first card.
        const auto type = static_cast<uint32_t>(item->getMedal().type);
        const auto found = std::find(newTypes.begin(), newTypes.end(), type);
        if (found == newTypes.end())
            continue;
        newTypes.erase(found);
        mNewMedalCards.push_back(card);
    }
}

void RewardPopup::_showNextNewMedal() {
    if (mNewMedalCards.empty())
        return;
    UIElement* card = mNewMedalCards.front();
    mNewMedalCards.erase(mNewMedalCards.begin());
    const gameAPI::RewardItem* item = rewardItemOf(card);
    if (!item)
        return;
    medal_logic::ui::NewMedalPopup::PopupParam param;
    param.info = medal_logic::ui::lib::MedalInfo(item->getMedal());
    param.startPos = card->getAbsCenter() - UIElement::getScreen()->getAbsCenter();
    param.startScale = kNewMedalScale;
    PopupPage::show(medal_logic::ui::NewMedalPopup::getPageName(), Params(param), this);
}

void RewardPopup::onPopupClosed(const std::string&, const Params&) {
    _showNextNewMedal();
}

void RewardPopup::_onShowAnimFinished() {
    _showNextNewMedal();
}

void RewardPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Skin", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("ScreenBtn.Text", glm::vec2(0.0f, -50.0f), true)},
                    nullptr, 0.0f);
}

void RewardPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Skin", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("ScreenBtn.Text", glm::vec2(0.0f, 0.0f))});
}

void RewardPopup::_onHideAnimFinished() {
    for (const auto& [card, destination] : mCollectTargets)
        if (const gameAPI::RewardItem* item = rewardItemOf(card))
            collect_effect::startForItem({*item, destination, card});
    mCollectTargets.clear();
    if (!mCollectSound.empty())
        tolmar_fmod::playEvent(mCollectSound.data());
}

UIElement* RewardPopup::getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) {
    // This popup is the top one while its cards fly.
    const unsigned popups = page_manager::getPopupsCount();
    Page* beneath = popups >= 2 ? page_manager::getPopup(1, true) : page_manager::getCurrentPage();
    auto* page = dynamic_cast<BasePage*>(beneath);
    return page && page != this ? page->getCollectEffectTarget(item, tag) : nullptr;
}

void RewardPopup::_onClose() {
    ui_popup_queue::showQueuedOfPriority3();
    ui_rewards_queue::clear();
    ui_rewards_queue::clearTitle();
    PopupPage::_onClose();
}

} // namespace rewards_logic::ui
