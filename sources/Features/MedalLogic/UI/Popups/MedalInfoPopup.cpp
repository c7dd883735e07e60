#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/IRI/iri_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>

namespace medal_logic::ui {
namespace {

using gameAPI::Medal;

constexpr float kSkinWidth = 696.0f;
constexpr float kHeightWithButtons = 593.0f;
constexpr float kHeightWithoutButtons = 522.0f;
constexpr const char* kTabGroup = "MedalInfoTabs";
constexpr uint32_t kMedalJournalPossibility = 65;
constexpr int kLastRealAbility = 60;
constexpr float kCloseDelay = 0.3f;

std::string headerTitle(const Medal::Info& info) {
    return localization_tool::getLocalizedName(info.type) + " <clr:" + lib::getTierColorHex(info.tier) +
           ">(" + localization_tool::getLocalizedMedalTierName(info.tier) + ")</clr>";
}

// The medal's name and, in its tier's colours, its tier, at the size and
// colour of the text that holds the tag.
void registerColouredName(const Medal::Info& info) {
    ui_lib::addTextTemplate("colorfull_medal_name", [info](UIPText* host) -> UIElement* {
        return ui_lib::text::createTieredName(host, localization_tool::getLocalizedName(info.type),
                                              localization_tool::getLocalizedMedalTierName(info.tier),
                                              lib::getTierTextColor(info.tier),
                                              lib::getTierDarkColor(info.tier));
    });
}

// Takes one medal of the shown type and tier from the tier's set; nothing
// when the set is no longer there.
void takeFromSet(const Medal::Info& info, const std::weak_ptr<const int>& alive, MedalInfoPopup* popup) {
    api::MedalSummonLogic* summon = api::getMedalSummonLogic();
    if (!summon || summon->checkSummonSet(info.tier) != 0 || !summon->summonSet(info.type, info.tier))
        return;
    gameAPI::Reward reward;
    reward.addItem(gameAPI::RewardItem(info, 1, false), false);
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(reward), nullptr);
    if (!alive.expired())
        popup->closeImmediately();
}

} // namespace

MedalInfoPopup::~MedalInfoPopup() = default;

bool MedalInfoPopup::_validateCreationParam(Params& params) {
    if (params.holds<std::shared_ptr<Medal>>()) {
        mMedal = params.getValue<std::shared_ptr<Medal>>();
        if (!mMedal)
            return false;
        mInfo = mMedal->getInfo();
        mUnitUid = mMedal->getOnUnitId();
        mMode = 0;
        return true;
    }
    if (params.holds<Medal::Info>()) {
        mInfo = params.getValue<Medal::Info>();
        return true;
    }
    if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mInfo = param.info;
        mMode = param.mode;
        return true;
    }
    return false;
}

void MedalInfoPopup::_onShow() {
    regEvent<game_event::Id::UnitMedalsChanged>([this](unsigned unitUid) { _onUnitMedalsChanged(unitUid); });
    PopupPage::_onShow();
    const bool withButtons = mUnitUid != 0 || mMode == 2;
    UIElement* paper = _createClosableFrame(
        glm::vec2(kSkinWidth, withButtons ? kHeightWithButtons : kHeightWithoutButtons), withButtons);
    UIElement* skin = getRoot()->getChild("Skin");
    const api::MedalJournal* journal = api::getMedalJournal();
    if (mMode == 1 && journal && journal->isOpened(mInfo.type)) {
        UIPButton::createGroup(kTabGroup);
        const auto select = [alive = getLivenessToken(), this](TabType tab) {
            return [alive, this, tab] {
                if (!alive.expired())
                    _onTabSelect(tab);
            };
        };
        UIElement* mainTab = ui_lib::button::createTabWithIconNamed("button_icon_unit", select(TabType::Main),
                                                                    kTabGroup, 0xFFFFFFFFu, nullptr, -195.0f);
        paper->addChild(mainTab);
        mainTab->getProp<UIPButton>()->setSelected(true);
        UIElement* historyTab = ui_lib::button::createTabWithIconNamed(
            "button_icon_history", select(TabType::History), kTabGroup, 0xFFFFFFFFu, nullptr, -110.0f);
        paper->addChild(historyTab);
        UIElement* marker = UIPNotification::createForPossibility(
            kMedalJournalPossibility, static_cast<int>(mInfo.type), glm::vec2(4.0f, 0.0f), 0.4f);
        marker->setAlign(3);
        historyTab->addChild(marker);
    }
    paper->addChild(ui_lib::empty::create("Content", paper->getSize(), glm::vec2(0.0f)));
    if (withButtons) {
        UIElement* buttons = ui_lib::empty::create("Buttons", glm::vec2(skin->getSize().x - 50.0f, 90.0f),
                                                   glm::vec2(0.0f, 238.0f));
        UIPLayout* layout = buttons->getProp<UIPLayout>();
        layout->setFitToContent(true);
        layout->setMode(UIPLayout::Row);
        skin->addChild(buttons);
    }
    ui_tools::clearParents();
    _onTabSelect(TabType::Main);
}

UIElement* MedalInfoPopup::_content() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Paper.Content") : nullptr;
}

void MedalInfoPopup::_createHeader() {
    UIElement* content = _content();
    if (UIElement* old = content->getChild("Header"))
        old->destroy();
    const Medal::Info info = mInfo;
    content->addChild(ui_lib::header::create(content->getParent(), [info](UIElement* header) {
        ui_tools::changeText(header, headerTitle(info).c_str());
    }));
}

void MedalInfoPopup::_onTabSelect(TabType tab) {
    mTab = tab;
    UIElement* content = _content();
    if (!content)
        return;
    content->removeAllChildren(true);
    _createHeader();
    if (tab == TabType::History) {
        const float width = content->getSize().x;
        UIElement* scroller =
            ui_lib::scroller::createVertical(glm::vec2(width, 396.0f), glm::vec2(0.0f, 28.0f));
        scroller->addChild(iri::lib::createContent(iri::lib::createInfo(mInfo.type), width));
        content->addChild(scroller);
        scroller->getProp<UIPScroller>()->updateContent();
        return;
    }
    UIElement* panel =
        ui_lib::text_area::create2("DescPanel", glm::vec2(629.0f, 83.0f), glm::vec2(0.0f, 181.0f));
    ui_lib::text::Info style =
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, ui_lib::paper::kTextColor);
    panel->addChild(
        ui_lib::text::create("Text", "", glm::vec2(609.0f, 63.0f), style, glm::vec2(0.0f, -4.0f), true));
    content->addChild(panel);
    _updateContent();
}

void MedalInfoPopup::_updateContent() {
    UIElement* content = _content();
    if (!content)
        return;
    _createHeader();
    for (const char* name :
         {"MedalCard", "AttributesList", "AttributesListScroller", "OverallPower", "Ability"})
        if (UIElement* old = content->getChild(name))
            old->destroy();
    content->addChild(lib::card(mInfo, true, true, glm::vec2(-183.0f, -34.0f), 1, 1.0f));
    content->addChild(lib::attributes(mInfo, 10, glm::vec2(-6.0f, -170.0f), 280.0f, 150.0f));
    const uint32_t power = mMedal ? mMedal->getPower(0.0f) : mInfo.getPower(0.0f);
    content->addChild(lib::overallPower(power, 320, glm::vec2(25.0f, 13.0f)));
    if (static_cast<int>(Medal::getAbilityType(mInfo.type)) <= kLastRealAbility)
        content->addChild(lib::ability(mInfo, glm::vec2(25.0f, 91.0f)));
    if (UIElement* text = content->getChildByPath("DescPanel.Text")) {
        const Medal::Type type = mInfo.type;
        text->getProp<UIPLocalizable>()->setCallback([type](UIElement* elem) {
            ui_tools::changeText(elem, localization_tool::getLocalizedDesc(type).c_str());
        });
    }

    UIElement* buttons = getRoot()->getChildByPath("Skin.Buttons");
    if (!buttons)
        return;
    buttons->removeAllChildren(true);
    const auto run = [alive = getLivenessToken(), this](void (MedalInfoPopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    if (mUnitUid != 0) {
        UIElement* upgrade = ui_lib::button::create("UpgradeButton", "IDS_COMMON_BUTTON_UPGRADE",
                                                    run(&MedalInfoPopup::_onGradeUp), glm::vec2(0.0f));
        const api::MedalLogic* logic = api::MedalLogic::get();
        if (!mMedal || !logic || !logic->canBeUpgraded(*mMedal))
            upgrade->setDisabled(true, true);
        buttons->addChild(upgrade);
        buttons->addChild(ui_lib::empty::create("Empty", glm::vec2(40.0f), glm::vec2(0.0f)));
        buttons->addChild(ui_lib::button::createColor6("IDS_EQUIPS_INFO_DROP",
                                                       run(&MedalInfoPopup::_onUnequip), glm::vec2(0.0f)));
    } else if (mMode == 2) {
        buttons->addChild(ui_lib::button::create("IDS_COMMON_BUTTON_GET", run(&MedalInfoPopup::_onSummon),
                                                 glm::vec2(0.0f)));
    }
}

void MedalInfoPopup::_onUnitMedalsChanged(uint32_t unitUid) {
    if (mUnitUid == 0 || unitUid != mUnitUid)
        return;
    const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(unitUid, false);
    const std::shared_ptr<Medal> worn = unit ? unit->getMedal(Medal::getSlot(mInfo.type)) : nullptr;
    if (!worn) {
        // Nothing left to show; later events are ignored while it hides.
        mMedal.reset();
        mUnitUid = 0;
        close();
        return;
    }
    mMedal = worn;
    mInfo = worn->getInfo();
    _updateContent();
}

void MedalInfoPopup::_onGradeUp() {
    PopupPage::show("UpgradeMedalPopup", Page::Params(mMedal), nullptr);
    mCloseTimer = VantorTimer::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                closeImmediately();
        },
        false, "", kCloseDelay);
}

void MedalInfoPopup::_onUnequip() {
    const uint32_t unitUid = mUnitUid;
    const uint32_t medalUid = mMedal ? mMedal->getUID() : 0;
    const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(unitUid, false);
    mMedal.reset();
    mUnitUid = 0;
    close();
    units_logic::api::UnitsLogic* units = units_logic::api::UnitsLogic::get();
    if (!units || !units->takeOffMedal(unitUid, medalUid) || !unit)
        return;
    const bool infantry = gameAPI::Unit::getTypeByName(unit->getName()) == gameAPI::Unit::Type::Infantry;
    tolmar_fmod::playEvent(infantry ? "Equipment_Unequip_Infantry" : "Equipment_Unequip_Vehicle");
}

void MedalInfoPopup::_onSummon() {
    UIElement* content = ui_lib::empty::create("Empty", glm::vec2(629.0f, 208.0f), glm::vec2(0.0f));
    registerColouredName(mInfo);
    content->addChild(ui_lib::text::createLocalized(
        "IDS_MEDALS_SUMMON_BY_SET_CONFIRM", {{"&name", "[templ:colorfull_medal_name]", {}, false}},
        glm::vec2(500.0f, 0.0f), ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S20, 0xFF000000u),
        glm::vec2(0.0f), true));
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(3, ui_tools::localize("IDS_COMMON_BUTTON_CANCEL")),
        YesNoDialog::DialogButton(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"),
                                  [info = mInfo, alive = getLivenessToken(), this] {
                                      takeFromSet(info, alive, this);
                                      return YesNoDialog::CloseImmediately;
                                  }),
    };
    YesNoDialog::PopupParam param(0, String("IDS_UNITS_SUMMON_ANYHERO_CONFIRM_TITLE"), content, buttons, 2,
                                  false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

} // namespace medal_logic::ui
