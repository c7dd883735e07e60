#include "sources/Features/UnitsLogic/UI/Promote/PromoteConfirmPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteResultPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/promote_cards.h"
#include "sources/Features/UnitsLogic/UI/Promote/promote_rising.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <memory>

namespace units_logic::ui {
namespace {

using lib::UCTabTypes;
using CommanderRising = commanders_logic::api::CommanderRisingLogic;

constexpr float kWarningCardStep = 197.0f;
constexpr glm::vec2 kWarningSize{600.0f, 334.0f};
// Kinds that can reach a tier above heroic_plus make a donor worth a warning.
constexpr int kValuableMaxTier = 9;
// From ascended_plus up no donor is worth a warning.
constexpr int kNoWarningTier = 15;

UIElement* labelled(UIElement* button, const char* key) {
    ui_lib::button::setText(key, static_cast<Font::Size>(7), button, 2);
    return button;
}

} // namespace

bool PromoteConfirmPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam param = params.getValue<PopupParam>();
    mUID = param.uid;
    // The opener empties its list when a rise elsewhere lands.
    mDonorUIDs = param.donors ? *param.donors : std::vector<uint32_t>();
    mType = param.type;
    return true;
}

void PromoteConfirmPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* outer =
        ui_tools::placeInParent(ui_lib::empty::create("Skin", glm::vec2(10.0f), glm::vec2(0.0f)));
    outer->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    ui_tools::pushParent(outer);
    UIElement* window = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 641.0f}, {0.0f, 5.0f}, 2));
    ui_tools::pushParent(window);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(window));
    if (mType == static_cast<int32_t>(UCTabTypes::Units)) {
        paper->addChild(lib::promoteCardItem(mUID, lib::PromoteItemType::Current, {-216.0f, -67.0f}));
        paper->addChild(lib::promoteCardItem(mUID, lib::PromoteItemType::Promoted, {216.0f, -67.0f}));
        paper->addChild(lib::promoteParamsItem(mUID, lib::PromoteItemType::Comparison, {-80.0f, -67.0f}));
    } else if (mType == static_cast<int32_t>(UCTabTypes::Commanders)) {
        namespace commanders = commanders_logic::ui::lib;
        paper->addChild(
            commanders::promoteCardItem(mUID, commanders::PromoteItemType::Current, {-216.0f, -67.0f}));
        paper->addChild(
            commanders::promoteCardItem(mUID, commanders::PromoteItemType::Promoted, {216.0f, -67.0f}));
        paper->addChild(commanders::promoteAttributesList(mUID, commanders::PromoteItemType::Comparison,
                                                          {-80.0f, -67.0f}));
    }
    const auto guarded = [alive = getLivenessToken(), this](void (PromoteConfirmPopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    ui_tools::placeInParent(
        labelled(ui_lib::button::createColor3(guarded(&PromoteConfirmPopup::close), {-131.0f, 262.0f}),
                 "IDS_COMMON_BUTTON_CANCEL"));
    ui_tools::placeInParent(labelled(
        ui_lib::button::create("PromoteButton", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                               guarded(&PromoteConfirmPopup::_onRise), {131.0f, 262.0f}),
        "IDS_UNITS_PROMOTE_PROMOTE"));
    ui_tools::clearParents();
}

void PromoteConfirmPopup::_onRise() {
    if (mType == static_cast<int32_t>(UCTabTypes::Commanders))
        _onRiseCommander();
    else if (mType == static_cast<int32_t>(UCTabTypes::Units))
        _onRiseUnit();
}

void PromoteConfirmPopup::_onRiseUnit() {
    _confirmRise();
}

void PromoteConfirmPopup::_onRiseCommander() {
    _confirmRise();
}

void PromoteConfirmPopup::_confirmRise() {
    if (!_canRise())
        return;
    const std::vector<uint32_t> listed = _needDonorsWarning() ? _valuableDonors() : std::vector<uint32_t>();
    if (listed.empty())
        _rise();
    else
        _showDonorsWarning(listed);
}

bool PromoteConfirmPopup::_canRise() const {
    if (mType == static_cast<int32_t>(UCTabTypes::Units)) {
        const api::UnitRisingLogic* logic = promote::unitRising();
        return logic && logic->canRise(mUID, mDonorUIDs);
    }
    if (mType == static_cast<int32_t>(UCTabTypes::Commanders)) {
        const CommanderRising* logic = promote::commanderRising();
        return logic && logic->canRise(mUID, mDonorUIDs) == CommanderRising::ResultCode::Ok;
    }
    return false;
}

bool PromoteConfirmPopup::_needDonorsWarning() {
    if (mType == static_cast<int32_t>(UCTabTypes::Units)) {
        const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(mUID, false);
        if (!unit || static_cast<int>(unit->getTier()) >= kNoWarningTier)
            return false;
        return std::any_of(mDonorUIDs.begin(), mDonorUIDs.end(), [&unit](uint32_t uid) {
            const std::shared_ptr<gameAPI::Unit> donor = PlayerProfile::getUnit(uid, false);
            return donor && donor->getName() != unit->getName();
        });
    }
    if (mType == static_cast<int32_t>(UCTabTypes::Commanders)) {
        const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(mUID, false);
        if (!commander || static_cast<int>(commander->getTier()) >= kNoWarningTier)
            return false;
        return std::any_of(mDonorUIDs.begin(), mDonorUIDs.end(), [&commander](uint32_t uid) {
            const std::shared_ptr<gameAPI::Commander> donor = PlayerProfile::getCommander(uid, false);
            return donor && donor->getName() != commander->getName();
        });
    }
    return false;
}

std::vector<uint32_t> PromoteConfirmPopup::_valuableDonors() const {
    std::vector<uint32_t> listed;
    for (const uint32_t uid : mDonorUIDs) {
        int maxTier = -1;
        if (mType == static_cast<int32_t>(UCTabTypes::Units)) {
            if (const std::shared_ptr<gameAPI::Unit> donor = PlayerProfile::getUnitsInventory().getUnit(uid))
                maxTier = static_cast<int>(gameAPI::Unit::getMaxTier(donor->getName()));
        } else if (const std::shared_ptr<gameAPI::Commander> donor = PlayerProfile::getCommander(uid, true)) {
            maxTier = static_cast<int>(gameAPI::Commander::getMaxTier(donor->getName()));
        }
        if (maxTier >= kValuableMaxTier)
            listed.push_back(uid);
    }
    return listed;
}

void PromoteConfirmPopup::_showDonorsWarning(const std::vector<uint32_t>& donors) {
    UIElement* content = ui_lib::empty::create(kWarningSize, glm::vec2(0.0f));
    ui_lib::text::Info style;
    style.font = static_cast<Font::Name>(0);
    style.size = static_cast<Font::Size>(6);
    style.color = 0xFF000000u;
    content->addChild(ui_lib::text::createLocalized("IDS_UNITS_PROMOTE_ALERT_DESC", {600.0f, -1.0f}, style,
                                                    {0.0f, -142.0f}, true));
    const float count = static_cast<float>(donors.size());
    for (size_t i = 0; i < donors.size(); ++i) {
        UIElement* card = promote::ownedCard(static_cast<UCTabTypes>(mType), donors[i], true, 0.6f);
        if (!card)
            continue;
        card->setPos(
            {-(count - 1.0f) * kWarningCardStep / 2.0f + static_cast<float>(i) * kWarningCardStep, 17.0f},
            true);
        content->addChild(card);
    }
    content->setSize({std::max(kWarningSize.x, count * kWarningCardStep), kWarningSize.y});
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"),
                                  [alive = getLivenessToken(), this] {
                                      if (!alive.expired())
                                          _rise();
                                      return YesNoDialog::CloseImmediately;
                                  }),
    };
    YesNoDialog::PopupParam param(0, String("IDS_UNITS_PROMOTE_ALERT_TITLE"), content, buttons, 1, false,
                                  false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

void PromoteConfirmPopup::_rise() {
    // A rise elsewhere may have taken a donor while the warning was up.
    if (!_canRise())
        return;
    const bool risen = mType == static_cast<int32_t>(UCTabTypes::Units)
                           ? promote::unitRising()->rise(mUID, mDonorUIDs)
                           : promote::commanderRising()->rise(mUID, mDonorUIDs);
    if (!risen)
        return;
    PopupListener* listener = page_manager::getPopupListener(this);
    _onRiseDone();
    // Closing destroys the popup: what the result needs is taken first.
    const PromoteResultPopup::PopupParam result{mUID, mType};
    closeImmediately();
    PopupPage::show(PromoteResultPopup::getPageName(), Page::Params(result), listener);
}

} // namespace units_logic::ui
