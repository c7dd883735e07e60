#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitsJournal.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/IRI/iri_lib.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace units_logic::ui {
namespace {

using Unit = gameAPI::Unit;
using SummonCode = api::UnitSummonLogic::ResultCode;

constexpr const char* kTabGroup = "UnitInfoSimpleTabs";
constexpr const char* kContentPath = "Skin.Paper.Content";
constexpr unsigned kExperimentsConfig = 27;
constexpr uint32_t kJournalPossibility = 61;
constexpr float kHistoryWidth = 671.0f;

bool isSmartArmy() {
    const plist::Elem root(config::getNum() > int(kExperimentsConfig) ? config::get(kExperimentsConfig)
                                                                      : nullptr);
    return root.getElemByPath("vyx.smart_army").getBool(false);
}

// The chosen unit's name, then its tier in the tier's colours, inside the
// confirmation text.
void registerColouredName(const lib::UnitInfo& chosen) {
    ui_lib::addTextTemplate("colorfull_unit_name", [chosen](UIPText* host) -> UIElement* {
        const unsigned tier = static_cast<unsigned>(chosen.tier);
        return ui_lib::text::createTieredName(host, localization_tool::getLocalizedName(chosen.name),
                                              localization_tool::getLocalizedName(chosen.tier),
                                              lib::getRarityBrightColor(tier), lib::getRarityDarkColor(tier));
    });
}

// Runs once the popup has gone, on the kind and tier it showed. Listeners
// hear of the confirmation first, and of the summon only when one was made.
void summonChosen(Unit::Name name, Unit::Tier tier) {
    event::send<game_event::Id::SummonChoiceConfirmed>();
    api::UnitSummonLogic* logic = api::getUnitSummonLogic();
    const SummonCode code = logic ? logic->checkSummonVolume(name, tier) : SummonCode::InvalidRequest;
    if (code == SummonCode::InventoryFull) {
        lib::showBuyUnitSlotsPopup(true, 1);
        return;
    }
    if (code != SummonCode::Ok)
        return;
    logic->applySummonVolume(name, tier, [](const gameAPI::BaseSummonLogic::ResultInfo& result) {
        gameAPI::Reward reward;
        for (const auto& unit : result.units)
            if (unit)
                reward.addItem(
                    gameAPI::RewardItem(gameAPI::RewardItem::UnitInfo{unit->getName(), unit->getTier(), 1}),
                    false);
        PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(reward), nullptr);
    });
    event::send<game_event::Id::SummonFromInfoPopup>();
}

} // namespace

bool UnitInfoSimplePopup::_validateCreationParam(Params& params) {
    // The journal hands the full record, the summon cards the bare view, the
    // reward cards the reward's unit.
    if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mMode = param.mode;
        mTier = param.tier;
        mUnitInfo = param.unit;
    } else if (params.holds<lib::UnitInfo>()) {
        mMode = 0;
        mUnitInfo = params.getValue<lib::UnitInfo>();
    } else if (params.holds<gameAPI::RewardItem::UnitInfo>()) {
        mMode = 0;
        mUnitInfo = lib::UnitInfo(params.getValue<gameAPI::RewardItem::UnitInfo>());
    } else {
        return false;
    }
    return true;
}

const UnitsJournalList* UnitInfoSimplePopup::_journal() const {
    return mJournalAlive.expired() ? nullptr : mJournal;
}

void UnitInfoSimplePopup::_onShow() {
    if (mMode == 2)
        regEvent<game_event::Id::SummonFromInfoPopup>([this] { closeImmediately(); });
    PopupPage::_onShow();

    ui_tools::clearParents();
    UIElement* root = getRoot();
    ui_tools::pushParent(root);
    if (page_manager::getPopupsCount() >= 2) {
        Page* beneath = page_manager::getPopup(1, true);
        const auto* journal = dynamic_cast<const UnitsJournalList*>(beneath);
        const auto* page = dynamic_cast<const BasePage*>(beneath);
        if (journal && page) {
            mJournal = journal;
            mJournalAlive = page->getLivenessToken();
        }
    }
    if (_journal()) {
        const auto step = [alive = getLivenessToken(), this](lib::DirectionType direction) {
            if (!alive.expired())
                _switchUnit(direction);
        };
        root->addChild(lib::arrowButton(lib::DirectionType::Left, step));
        root->addChild(lib::arrowButton(lib::DirectionType::Right, step));
        _updateArrows();
    }

    const bool summonChoice = mMode == 2;
    UIElement* skin = ui_tools::placeInParent(
        ui_lib::skin::create(glm::vec2(896.0f, summonChoice ? 593.0f : 521.0f), glm::vec2(0.0f), 2));
    _createScreenBtn(false, nullptr);
    ui_tools::pushParent(skin);
    UIElement* paper =
        ui_tools::placeInParent(summonChoice ? ui_lib::paper::createInPopupWithLargeBottom(skin)
                                             : ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));

    if (mMode == 1) {
        UIPButton::createGroup(kTabGroup);
        const auto select = [alive = getLivenessToken(), this](TabType tab) {
            return [alive, this, tab] {
                if (!alive.expired())
                    _onTabSelect(tab);
            };
        };
        mUnitTab = ui_lib::button::createTabWithIconNamed("button_icon_unit", select(TabType::Unit),
                                                          kTabGroup, 0xFFFFFFFFu, nullptr, -192.0f);
        paper->addChild(mUnitTab);
        mUnitTab->getProp<UIPButton>()->setSelected(true);
        mHistoryTab = ui_lib::button::createTabWithIconNamed("button_icon_history", select(TabType::History),
                                                             kTabGroup, 0xFFFFFFFFu, nullptr, -107.0f);
        paper->addChild(mHistoryTab);
        _updateTabs();
    }
    paper->addChild(ui_lib::empty::create("Content", paper->getSize(), glm::vec2(0.0f)));
    ui_tools::clearParents();
    _onTabSelect(TabType::Unit);
}

void UnitInfoSimplePopup::_onTabSelect(TabType tab) {
    mTab = tab;
    UIElement* content = getRoot() ? getRoot()->getChildByPath(kContentPath) : nullptr;
    if (!content)
        return;
    content->removeAllChildren(true);
    const lib::UnitInfo info = mUnitInfo;
    content->addChild(ui_lib::header::create(content->getParent(), [info](UIElement* text) {
        const std::string title = localization_tool::getLocalizedName(info.name) +
                                  " <clr:" + lib::getRarityColorTag(static_cast<unsigned>(info.tier)) + ">(" +
                                  localization_tool::getLocalizedName(info.tier) + ")</clr>";
        ui_tools::changeText(text, title.c_str());
    }));
    if (tab == TabType::History) {
        UIElement* scroller =
            ui_lib::scroller::createVertical(glm::vec2(kHistoryWidth, 391.0f), glm::vec2(0.0f, 25.0f));
        scroller->addChild(iri::lib::createContent(iri::lib::createInfo(mUnitInfo.name), kHistoryWidth));
        content->addChild(scroller);
        scroller->getProp<UIPScroller>()->updateContent();
        return;
    }
    _createUnitContent(content);
}

void UnitInfoSimplePopup::_createUnitContent(UIElement* content) {
    const lib::UnitInfo& info = mUnitInfo;
    content->addChild(lib::card(info, true, 0.84f, glm::vec2(-303.0f, -10.0f)));
    if (isSmartArmy()) {
        content->addChild(lib::targetingInfo(Unit::getTypeByName(info.name), info.name,
                                             glm::vec2(-303.0f, 191.0f), glm::vec2(220.0f, 70.0f)));
        content->addChild(lib::overallPower(info, glm::vec2(-150.0f, 191.0f), 1.0f));
    } else {
        content->addChild(lib::overallPower(info, glm::vec2(-374.0f, 191.0f), 1.0f));
    }
    content->addChild(lib::attributesList(info, 0, false, glm::vec2(-187.0f, -166.0f), 3.0f));
    UIElement* all =
        ui_lib::button::info([info] { PopupPage::show("UnitAllAttributesPopup", Params(info), nullptr); },
                             glm::vec2(80.0f, -141.0f));
    all->setZOrder(4);
    all->getProp<UIPButton>()->setTouchPadding(glm::vec2(14.0f));
    content->addChild(all);
    content->addChild(lib::unitPentagram(info.name, glm::vec2(255.0f, -51.0f), 0.66f, 0.75f));
    content->addChild(
        ui_lib::line::create(glm::vec2(315.0f, 2.0f), glm::vec2(254.0f, 60.0f), 0xFFE6D0ACu, 1.0f));
    content->addChild(lib::abilitiesList(info, glm::vec2(255.0f, 113.0f), false, 85.0f));
    if (mMode != 2)
        return;
    UIElement* select = ui_lib::button::create(
        "Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onSummon();
        },
        glm::vec2(0.0f, 275.0f));
    ui_lib::button::setTextDefault("IDS_UNITS_SUMMON_ANYHERO_SELECT", select);
    content->addChild(select);
}

void UnitInfoSimplePopup::_switchUnit(lib::DirectionType direction) {
    const UnitsJournalList* journal = _journal();
    if (!journal)
        return;
    const uint32_t shown = uint32_t(mUnitInfo.name);
    const int32_t id =
        direction == lib::DirectionType::Right ? journal->getNextId(shown) : journal->getPrevId(shown);
    if (id < 0)
        return;
    const Unit::Name name = Unit::Name(id);
    mUnitInfo = mTier == Unit::Tier::Num ? lib::UnitInfo(name, true) : lib::UnitInfo(name, mTier, 1u);
    _updateTabs();
    _updateArrows();
    _onTabSelect(mTab);
}

void UnitInfoSimplePopup::_updateArrows() {
    const UnitsJournalList* journal = _journal();
    UIElement* root = getRoot();
    if (!journal || !root)
        return;
    const uint32_t shown = uint32_t(mUnitInfo.name);
    if (UIElement* left = root->getChild("Left"))
        left->setSaturation(journal->getPrevId(shown) < 0 ? 0.0f : 1.0f, true);
    if (UIElement* right = root->getChild("Right"))
        right->setSaturation(journal->getNextId(shown) < 0 ? 0.0f : 1.0f, true);
}

void UnitInfoSimplePopup::_updateTabs() {
    if (mMode != 1 || !mUnitTab || !mHistoryTab)
        return;
    const api::UnitsJournal* journal = api::getUnitsJournal();
    const bool opened = journal && journal->isOpened(mUnitInfo.name);
    mUnitTab->setVisible(opened);
    mHistoryTab->setVisible(opened);
    if (UIElement* old = mHistoryTab->getChild("Notification"))
        old->destroy();
    if (!opened) {
        mUnitTab->getProp<UIPButton>()->setSelected(true);
        mTab = TabType::Unit;
        return;
    }
    UIElement* marker = UIPNotification::createForPossibility(kJournalPossibility, int(mUnitInfo.name),
                                                              glm::vec2(4.0f, 0.0f), 0.4f);
    marker->setAlign(3);
    mHistoryTab->addChild(marker);
}

void UnitInfoSimplePopup::_onSummon() {
    // Kept by value: the confirmation outlives this popup.
    const lib::UnitInfo chosen = mUnitInfo;
    registerColouredName(chosen);
    UIElement* content = ui_lib::empty::create("Empty", glm::vec2(629.0f, 208.0f), glm::vec2(0.0f));
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S22;
    style.color = 0xFF000000u;
    content->addChild(ui_lib::text::createLocalized("IDS_UNITS_SUMMON_ANYHERO_CONFIRM_DESC",
                                                    {{"&name", "[templ:colorfull_unit_name]", {}, false}},
                                                    glm::vec2(500.0f, 0.0f), style, glm::vec2(0.0f), true));
    const Unit::Name name = chosen.name;
    const Unit::Tier tier = chosen.tier;
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(3, ui_tools::localize("IDS_COMMON_BUTTON_CANCEL")),
        YesNoDialog::DialogButton(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"),
                                  [name, tier, alive = getLivenessToken(), this] {
                                      // The popup's last use: what follows runs on the copies.
                                      if (!alive.expired())
                                          closeImmediately();
                                      summonChosen(name, tier);
                                      return YesNoDialog::CloseImmediately;
                                  }),
    };
    YesNoDialog::PopupParam param(0, String("IDS_UNITS_SUMMON_ANYHERO_CONFIRM_TITLE"), content, buttons, 2,
                                  false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

} // namespace units_logic::ui
