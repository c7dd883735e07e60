#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderSummonLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommandersJournal.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/UnitsLogic/IRI/iri_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <memory>
#include <string>

namespace commanders_logic::ui {
namespace {

using SummonCode = api::CommanderSummonLogic::ResultCode;

constexpr const char* kTabGroup = "CommanderEnemyInfoTabs";
constexpr uint32_t kJournalPossibility = 63;
constexpr float kHistoryHeight = 396.0f;
constexpr uint32_t kBlack = 0xFF000000u;

// The chosen commander's name, then its tier in the tier's colours, inside
// the confirmation text.
void registerColouredName(const lib::CommanderInfo& chosen) {
    ui_lib::addTextTemplate("colorfull_commander_name", [chosen](UIPText* host) -> UIElement* {
        return ui_lib::text::createTieredName(
            host, localization_tool::getLocalizedName(chosen.name),
            localization_tool::getLocalizedTierName(static_cast<unsigned>(chosen.tier)),
            lib::getTierTextColor(chosen.tier), lib::getTierDarkColor(chosen.tier));
    });
}

// Runs once the popup has gone: turns a summon volume of the tier into the
// chosen commander, or offers a slot when the inventory is full. Whatever
// the outcome, listeners that were told of the confirmation hear it ended.
void summonChosen(const lib::CommanderInfo& chosen) {
    event::send<game_event::Id::SummonChoiceConfirmed>();
    api::CommanderSummonLogic* logic = api::getCommanderSummonLogic();
    const SummonCode code =
        logic ? logic->canApplySummonVolume(chosen.name, chosen.tier) : SummonCode::InvalidRequest;
    if (code == SummonCode::InventoryFull) {
        lib::showBuyCommanderSlotsPopup(true, 1);
    } else if (code == SummonCode::Ok) {
        logic->applySummonVolume(
            chosen.name, chosen.tier, [](const gameAPI::BaseSummonLogic::ResultInfo& result) {
                gameAPI::Reward reward;
                for (const gameAPI::Commander& commander : result.commanders)
                    reward.addItem(gameAPI::RewardItem(gameAPI::RewardItem::CommanderInfo{
                                       commander.getName(), commander.getTier(), 1}),
                                   false);
                PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(reward), nullptr);
            });
    }
    event::send<game_event::Id::SummonFromInfoPopup>();
}

} // namespace

void registerEnemyInfoPopup() {
    static PopupCreator<CommanderEnemyInfoPopup> commanderEnemyInfoPopup(
        CommanderEnemyInfoPopup::getPageName());
}

bool CommanderEnemyInfoPopup::_validateCreationParam(Params& params) {
    if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mMode = param.mode;
        _makeOwnCommander(param.info.name, param.info.tier, param.info.level);
    } else if (params.holds<lib::CommanderInfo>()) {
        const lib::CommanderInfo& info = params.getValue<lib::CommanderInfo>();
        mMode = Plain;
        _makeOwnCommander(info.name, info.tier, info.level);
    } else if (params.holds<gameAPI::RewardItem::CommanderInfo>()) {
        // The toolkit's reward cards hand the item's own record.
        const lib::CommanderInfo info(params.getValue<gameAPI::RewardItem::CommanderInfo>());
        mMode = Plain;
        _makeOwnCommander(info.name, info.tier, info.level);
    }
    return CommanderInfoPopup::_validateCreationParam(params);
}

void CommanderEnemyInfoPopup::_makeOwnCommander(gameAPI::Commander::Name name, gameAPI::Commander::Tier tier,
                                                uint32_t level) {
    auto own = std::make_shared<gameAPI::Commander>();
    // A uid of the temporary counter: never one of the player's commanders.
    if (own->init(name, tier, level, true))
        mHeldCommander = std::move(own);
}

void CommanderEnemyInfoPopup::_onShow() {
    CommanderInfoPopup::_onShow();
    if (mMode == SummonChoice)
        regEvent<game_event::Id::SummonFromInfoPopup>([this] { closeImmediately(); });
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    const api::CommandersJournal* journal = api::getCommandersJournal();
    UIElement* paper = _paper();
    if (mMode != Journal || !commander || !journal || !paper || !journal->isOpened(commander->getName()))
        return;
    UIPButton::createGroup(kTabGroup);
    const auto select = [alive = getLivenessToken(), this](int tab) {
        return [alive, this, tab] {
            if (!alive.expired())
                _showTab(tab);
        };
    };
    UIElement* unitTab = ui_lib::button::createTab(
        ui_lib::button::TabSize::Size0, ui_lib::button::TabSide::Side0, select(UnitTab), "button_icon_unit",
        nullptr, kTabGroup, 0xFFFFFFFFu, "UnitTab", -195.0f);
    paper->addChild(unitTab);
    unitTab->getProp<UIPButton>()->setSelected(true);
    UIElement* historyTab = ui_lib::button::createTab(
        ui_lib::button::TabSize::Size0, ui_lib::button::TabSide::Side0, select(HistoryTab),
        "button_icon_history", nullptr, kTabGroup, 0xFFFFFFFFu, "HistoryTab", -110.0f);
    paper->addChild(historyTab);
    UIElement* marker = UIPNotification::createForPossibility(
        kJournalPossibility, static_cast<int>(commander->getName()), glm::vec2(4.0f, 0.0f), 0.4f);
    marker->setAlign(3);
    historyTab->addChild(marker);
}

void CommanderEnemyInfoPopup::_showTab(int tab) {
    UIElement* paper = _paper();
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    if (!paper || !commander)
        return;
    mTab = tab;
    for (const char* path : {"CommanderCard", "Order", "Params.SkillsList", "Params.OverallPower", "History"})
        if (UIElement* old = paper->getChildByPath(path))
            old->destroy();
    if (tab == HistoryTab) {
        const float width = paper->getSize().x;
        UIElement* history = ui_lib::scroller::createVertical("History", glm::vec2(width, kHistoryHeight),
                                                              glm::vec2(0.0f, 28.0f));
        history->addChild(iri::lib::createContent(iri::lib::createInfo(commander->getName()), width));
        paper->addChild(history);
        history->getProp<UIPScroller>()->updateContent();
        return;
    }
    _updateCard();
    _updateContent();
}

void CommanderEnemyInfoPopup::_updateButtons() {
    UIElement* buttons = getRoot() ? getRoot()->getChildByPath("Skin.Buttons") : nullptr;
    if (mMode != SummonChoice || !buttons)
        return;
    buttons->removeAllChildren(true);
    UIElement* select = ui_lib::button::create(
        "Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onSummon();
        },
        glm::vec2(0.0f));
    ui_lib::button::setTextDefault("IDS_UNITS_SUMMON_ANYHERO_SELECT", select);
    buttons->addChild(select);
}

void CommanderEnemyInfoPopup::_onSummon() {
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    if (!commander)
        return;
    // Kept by value: the confirmation outlives this popup.
    const lib::CommanderInfo chosen(commander->getName(), commander->getTier(), commander->getLevel());
    registerColouredName(chosen);
    UIElement* content = ui_lib::empty::create("Empty", glm::vec2(629.0f, 208.0f), glm::vec2(0.0f));
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S22;
    style.color = kBlack;
    content->addChild(
        ui_lib::text::createLocalized("IDS_COMMANDERS_SUMMON_ANYCOMMANDER_CONFIRM_DESC",
                                      {{"&name", "[templ:colorfull_commander_name]", {}, false}},
                                      glm::vec2(500.0f, 0.0f), style, glm::vec2(0.0f), true));
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(3, ui_tools::localize("IDS_COMMON_BUTTON_CANCEL")),
        YesNoDialog::DialogButton(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"),
                                  [chosen, alive = getLivenessToken(), this] {
                                      // The popup's last use: what follows runs on the copy.
                                      if (!alive.expired())
                                          closeImmediately();
                                      summonChosen(chosen);
                                      return YesNoDialog::CloseImmediately;
                                  }),
    };
    YesNoDialog::PopupParam param(0, String("IDS_UNITS_SUMMON_ANYHERO_CONFIRM_TITLE"), content, buttons, 2,
                                  false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

} // namespace commanders_logic::ui
