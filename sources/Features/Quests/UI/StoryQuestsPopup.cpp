#include "sources/Features/Quests/UI/StoryQuestsPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/StoryQuestsChapterRewardPopup.h"
#include "sources/Features/Quests/UI/quest_popup_widgets.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_screen_header.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <vector>

namespace quests::ui {
namespace {

using api::Quest;
using api::QuestsLogic;
using api::StoryQuestsLogic;
using ResourceType = gameAPI::resource::Type;
namespace button = ui_lib::button;

constexpr float kRowStep = 99.0f;
constexpr float kFirstRowY = 5.0f;
constexpr float kResourceStep = 110.0f;
constexpr float kSlideIn = 70.0f;
constexpr float kSlideTime = 0.3f;
constexpr float kSlideStagger = 0.1f;
constexpr unsigned kListHideReason = 0;
constexpr uint32_t kChapterReadyTint = 0xFFFFEB9Au;

bool isFinished(const Quest& quest) {
    return quest.getReward().isCollected() || quest.getCounter() >= quest.getCondition();
}

// The resources counted in minutes of income.
bool isPerMinute(ResourceType type) {
    const int value = int(type);
    return (value >= 16 && value <= 20) || value == 150;
}

UIElement* shownMarker(const glm::vec2& pos, float scale) {
    UIElement* marker = UIPNotification::create(pos, scale);
    UIPNotification::setVisible(marker, true);
    return marker;
}

// A flare that sweeps once across the button a second after it appears,
// clipped to the button's face.
void addFlare(UIElement* control) {
    UIElement* fx = ui_lib::empty::create("FX", control->getSize(), glm::vec2(0.0f));
    control->addChild(fx);
    UIElement* mask = ui_lib::empty::create("Mask", control->getSize(), glm::vec2(0.0f));
    mask->getProp<UIPMask>()->setMaterial("button_normal_panel", false);
    fx->addChild(mask);
    UIElement* flare = ui_lib::image::create("common_flare", "common_flare", glm::vec2(0.0f), 5.0f);
    UIPImage* image = flare->getProp<UIPImage>();
    image->setAdditive(true);
    image->setRotation(45.0f);
    flare->setAlpha(0.5f, false);
    flare->setZOrder(10);
    flare->setMask(mask, false);
    flare->setVisible(false);
    fx->addChild(flare);
    if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(flare, -1)) {
        wrapper->addAffector(new PositionUIAffector({0.0f, 500.0f}, {0.0f, 500.0f}, false, 0, 0.0f, 0.0f));
        wrapper->addAffector(new PositionUIAffector({0.0f, 500.0f}, {0.0f, -500.0f}, false, 0, 1.0f, 1.5f));
        wrapper->addAffector(new VisibleUIAffector(true, 1.0f));
        wrapper->addAffector(new VisibleUIAffector(false, 1.5f));
    }
}

} // namespace

StoryQuestsLogic* StoryQuestsPopup::_getQuests() {
    QuestsLogic* feature = QuestsLogic::get();
    return feature ? &feature->getStoryQuests() : nullptr;
}

void StoryQuestsPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_lib::screen_header::create(getRoot(), 0, [this] { _close(); }, "IDS_QUESTS_STORY_QUESTS_FEATURE_NAME");
    _createContent(false);
    regEvent(StoryQuestsLogic::kChangedEvent, [this](void*) {
        if (mClosing)
            return;
        const StoryQuestsLogic* quests = _getQuests();
        if (quests && quests->hasQuests()) {
            _createContent(true);
            return;
        }
        // Closing here would free the popup under the handler; a popup on
        // top holds back this one's updates, a timer does not.
        mClosing = true;
        mCloseTimer = VantorTimer::create([this] { closeImmediately(); }, false, "StoryQuestsClose", 0.0f);
    });
    regEvent(StoryQuestsLogic::kQuestChangedEvent, [this](void* param) {
        const auto* quest = static_cast<const Quest*>(param);
        if (!mClosing && quest && isFinished(*quest))
            _createContent(false);
    });
}

void StoryQuestsPopup::_onClose() {
    StoryQuestsLogic::hideTasksButtonMark();
    PopupPage::_onClose();
}

void StoryQuestsPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == StoryQuestsChapterRewardPopup::getPageName())
        _animateQuestsList();
}

void StoryQuestsPopup::_onShowAnimFinished() {
    _animateQuestsList();
}

void StoryQuestsPopup::_createContent(bool hideList) {
    UIElement* root = getRoot();
    if (!root || !_getQuests())
        return;
    if (UIElement* old = root->getChild("Content"))
        old->destroy();
    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    root->addChild(content);
    UIElement* skin = ui_lib::skin::create({952.0f, 577.0f}, {0.0f, 23.0f}, 2);
    content->addChild(skin);
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    _createChapterTitle(paper);
    _createChapterReward(paper);
    _createQuestsList(paper);
    if (hideList)
        if (UIElement* list = paper->getChild("QuestsList"))
            list->getProp<UIPScroller>()->getContainer()->setHidden(true, kListHideReason);
}

void StoryQuestsPopup::_createChapterTitle(UIElement* paper) {
    const uint32_t chapter = _getQuests()->getChapterNumber() + 1;
    UIElement* title = ui_lib::text::createLocalized(
        "ChapterTitle", "IDS_QUESTS_STORY_QUESTS_CHAPTER",
        {{"&num", String::fromUInt(chapter).data(), {}, false}}, {500.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u), {0.0f, -232.0f}, true);
    ui_tools::setAnchor(title, 7);
    paper->addChild(title);
    for (const auto& [align, anchor] : {std::pair{3, 5}, std::pair{5, 3}}) {
        UIElement* star = ui_lib::image::create("icon_text_star", {align == 3 ? -10.0f : 10.0f, 0.0f}, 0.5f);
        star->getProp<UIPImage>()->setColor(0xFF000000u);
        ui_tools::setAlign(star, align);
        ui_tools::setAnchor(star, anchor);
        title->addChild(star);
    }
}

void StoryQuestsPopup::_createChapterReward(UIElement* paper) {
    const StoryQuestsLogic* quests = _getQuests();
    const bool ready = quests->canCollectChapterReward();
    UIElement* panel = ui_lib::text_area::create(
        "ChapterReward", ready ? ui_lib::text_area::Type::Second : ui_lib::text_area::Type::Plain,
        {250.0f, 469.0f}, {-317.0f, 14.0f});
    panel->getProp<UIPScaledBg>()->setColor(ready ? kChapterReadyTint : 0xFFFFFFFFu);
    paper->addChild(panel);
    panel->addChild(ui_lib::text::createLocalized(
        "IDS_QUESTS_STORY_QUESTS_REWARDS", {230.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF282014u), {0.0f, -214.0f}, true));

    gameAPI::Reward reward = quests->getChapterReward();
    reward.resolvePerMinuteResources();
    const bool few = reward.getNumItems() < 3;
    if (UIElement* cards =
            ui_lib::reward::availableAt(reward, {0.0f, -46.0f}, few ? 1 : 2, ui_lib::reward::LockedType::None,
                                        true, false, few ? 0.5f : 0.35f))
        panel->addChild(cards);

    const uint32_t total = quests->getQuestsCount();
    UIElement* bar = ui_lib::progress_bar::createColor2({217.0f, 23.0f}, {0.0f, 132.0f}, true);
    panel->addChild(bar);
    ui_lib::progress_bar::initValue(std::min(total, quests->getFinishedCount()), total, bar);
    panel->addChild(ui_lib::line::create({216.0f, 2.0f}, {0.0f, 157.0f}, 0xFFE6D0ACu, 1.0f));

    if (!ready) {
        panel->addChild(ui_lib::text::createLocalized(
            "IDS_QUESTS_STORY_QUESTS_HELP", {210.0f, -2.0f},
            ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S15, 0xFF282014u), {0.0f, 195.0f},
            true));
        return;
    }
    UIElement* finish =
        button::create("FinishChapter", button::Type::Normal, button::Color::Color2,
                       "IDS_COMMON_BUTTON_COLLECT", [this] { _finishChapter(); }, {0.0f, 195.0f});
    panel->addChild(finish);
    finish->addChild(shownMarker({100.0f, -25.0f}, 0.6f));
    addFlare(finish);
}

void StoryQuestsPopup::_finishChapter() {
    StoryQuestsLogic* quests = _getQuests();
    if (mClosing || !quests)
        return;
    _onFinishChapter();
    const gameAPI::Reward reward = quests->getChapterReward();
    if (!quests->collectChapterReward())
        return;
    PopupPage::show(StoryQuestsChapterRewardPopup::getPageName(), Page::Params(UniParam<1024u>(reward)),
                    this);
}

void StoryQuestsPopup::_createQuestsList(UIElement* paper) {
    UIElement* scroller = ui_lib::scroller::createVertical("QuestsList", {650.0f, 469.0f}, {135.0f, 14.0f});
    paper->addChild(scroller);
    UIPScroller* prop = scroller->getProp<UIPScroller>();
    const std::vector<Quest*> shown = _getQuests()->getQuests(api::BaseQuestsLogic::kFilterNone, true);
    for (size_t row = 0; row < shown.size(); ++row)
        prop->addElement(_createQuestItem(*shown[row], {0.0f, kFirstRowY + kRowStep * float(row)}, row == 0));
    prop->updateContent();
}

UIElement* StoryQuestsPopup::_createQuestItem(const Quest& quest, const glm::vec2& pos, bool first) {
    const uint32_t uid = quest.getUid();
    const bool collected = quest.getReward().isCollected();
    const bool finished = isFinished(quest);

    UIElement* row =
        ui_lib::text_area::create("Row", ui_lib::text_area::Type::Plain, {550.0f, 87.0f}, {35.0f, 0.0f});
    if (first || finished) {
        if (first && !finished)
            row->getProp<UIPScaledBg>()->setColor(0xFFFFEB9Au);
        UIElement* gradient = ui_lib::image::create("gradient", "gradient", {0.0f, -2.0f});
        gradient->setSize(row->getSize());
        gradient->setZOrder(1);
        if (collected)
            gradient->getProp<UIPImage>()->setColor(0xFFFFD24Au);
        else if (finished)
            gradient->getProp<UIPImage>()->setColor(0xFF65FF82u);
        row->addChild(gradient);
    }
    const std::string icon = "story_quests_" + gameAPI::QuestEvent::getIconName(quest.getType()) + "_icon";
    row->addChild(ui_lib::image::create("Icon", icon.c_str(), {-305.0f, 2.0f}));
    _createQuestText(row, quest);

    const gameAPI::Resources resources = quest.getReward().getResources();
    for (size_t index = 0; index < resources.size(); ++index) {
        const gameAPI::ResourceInfo resource = resources.at(int(index));
        UIElement* card = ui_lib::resources::createCard(
            resource.type, resource.amount, {-227.0f + kResourceStep * float(index), 12.0f}, 0.15f);
        card->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(resource.type), 3,
                                             glm::vec2(0.0f), glm::vec2(0.0f));
        const String amount =
            isPerMinute(resource.type)
                ? ui_tools::timeToShortString(int64_t(resource.amount) * 60, false)
                : ui_tools::numberToString(static_cast<unsigned long long>(resource.amount), true);
        UIElement* count = ui_lib::text::create(
            "Amount", amount.data(), {55.0f, -1.0f},
            ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, 0xFF282014u), {-5.0f, 0.0f}, false);
        ui_tools::setAlign(count, 5);
        ui_tools::setAnchor(count, 3);
        card->addChild(count);
        row->addChild(card);
    }

    const std::string buttonName = widgets::questButtonName(uid);
    if (collected) {
        UIElement* place = widgets::emptyButtonPlace({191.0f, 13.0f});
        place->addChild(ui_lib::text::createLocalized(
            "IDS_QUESTS_COMPLETE", {150.0f, -1.0f},
            ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, 0xFF282014u), glm::vec2(0.0f),
            true));
        row->addChild(place);
        row->setAlpha(row->getAlpha() * 0.5f, true);
    } else if (finished) {
        UIElement* collect =
            widgets::smallButton(buttonName.c_str(), button::Color::Color0, "IDS_COMMON_BUTTON_COLLECT",
                               [this, uid] { _collectQuestReward(uid); }, {191.0f, 11.0f});
        collect->addChild(shownMarker({69.0f, -17.0f}, 0.5f));
        row->addChild(collect);
    } else if (std::function<void()> goTo =
                   lib::_getProcessQuestCallback(quest.getType(), quest.getParam(), false)) {
        UIElement* go = widgets::smallButton(buttonName.c_str(), button::Color::Color1,
                                           "IDS_COMMON_BUTTON_COMPLETE", std::move(goTo), {191.0f, 11.0f});
        if (first && (StoryQuestsLogic::isTasksButtonMarkShown() || mRewardCollected)) {
            mRewardCollected = false;
            UIElement* mark = shownMarker({69.0f, -17.0f}, 0.6f);
            mark->addChild(ui_lib::image::create("attention_yellow", "attention_yellow", glm::vec2(0.0f)));
            go->addChild(mark);
        }
        row->addChild(go);
    } else {
        row->addChild(widgets::emptyButtonPlace({191.0f, 13.0f}));
    }

    UIElement* item = ui_lib::empty::create(("Item_" + std::to_string(uid)).c_str(), {87.0f, 87.0f}, pos);
    ui_tools::setAlign(item, 1);
    ui_tools::setAnchor(item, 1);
    item->addChild(row);
    return item;
}

void StoryQuestsPopup::_createQuestText(UIElement* row, const Quest& quest) {
    UIElement* name = ui_lib::text::createWithUpdater(
        lib::getNameCallback(&quest), {420.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u), {-247.0f, -24.0f},
        false);
    ui_tools::setAnchor(name, 3);
    row->addChild(name);
    const std::string progress = " (" + std::to_string(std::min(quest.getCounter(), quest.getCondition())) +
                                 " " + ui_tools::localize("IDS_COMMON_OF") + " " +
                                 std::to_string(quest.getCondition()) + ")";
    UIElement* numbers = ui_lib::text::create(
        "Progress", progress.c_str(), {180.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u), glm::vec2(0.0f), false);
    ui_tools::setAlign(numbers, 5);
    ui_tools::setAnchor(numbers, 3);
    name->addChild(numbers);
}

void StoryQuestsPopup::_collectQuestReward(uint32_t uid) {
    StoryQuestsLogic* quests = _getQuests();
    if (mClosing || !quests)
        return;
    const gameAPI::Reward reward = quests->getQuestReward(uid);
    if (!quests->collectQuestRewardAndNotify(uid, true) || mClosing)
        return;
    PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), this);
    mRewardCollected = true;
    _createContent(false);
}

void StoryQuestsPopup::_animateQuestsList() {
    UIElement* list = getRoot() ? getRoot()->getChildByPath("Content.Skin.Paper.QuestsList") : nullptr;
    UIElement* container = list ? list->getProp<UIPScroller>()->getContainer() : nullptr;
    if (!container || !container->isHidden())
        return;
    container->setHidden(false, kListHideReason);
    float delay = 0.0f;
    for (UIElement* item = container->getFirstChild(); item; item = item->getNext()) {
        item->setAlpha(0.0f, true);
        item->setPos(item->getPos() + glm::vec2(0.0f, kSlideIn), true);
        if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(item, -1)) {
            wrapper->addAffector(new AlphaUIAffector(true, false, 0, delay, delay + kSlideTime, 0.0f, 1.0f));
            wrapper->addAffector(
                new PositionUIAffector({0.0f, -kSlideIn}, true, 0, delay, delay + kSlideTime));
        } else {
            item->setAlpha(1.0f, true);
            item->setPos(item->getPos() - glm::vec2(0.0f, kSlideIn), true);
        }
        delay += kSlideStagger;
    }
}

void StoryQuestsPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.Line", {0.0f, 50.0f}), UIEffectItem("Screen.Title", {0.0f, 50.0f}),
                     UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}),
                     UIEffectItem("Content", {0.0f, -100.0f}, true)},
                    nullptr, 0.0f);
}

void StoryQuestsPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.Line", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Title", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Content", {0.0f, 100.0f})});
}

} // namespace quests::ui
