#include "sources/Features/Summon/UI/SummonUIHelperOfLogic.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/props/UIPNotification.h"

#include <memory>
#include <utility>

using Logic = gameAPI::BaseSummonLogic;

gameAPI::Resources SummonUIHelperOfLogic::_getPriceResources() {
    gameAPI::Resources resources = SummonUIHelperBase::_getPriceResources();
    resources.appendResource({mKind.factionPriceResource, 0});
    resources.appendResource({mKind.priceResource, 0});
    return resources;
}

gameAPI::Unit::Faction SummonUIHelperOfLogic::_getCurrentFaction() {
    const units_logic::api::UnitSummonLogic* units = units_logic::api::getUnitSummonLogic();
    return units ? units->getCurrentFaction() : gameAPI::Unit::Faction::Num;
}

std::function<unsigned int()> SummonUIHelperOfLogic::_getChangeFactionTimeCallback() const {
    return [] {
        const units_logic::api::UnitSummonLogic* units = units_logic::api::getUnitSummonLogic();
        return units ? units->getChangeFactionTimeLeft() : 0u;
    };
}

uint32_t SummonUIHelperOfLogic::_getFreeSummonCount() {
    return _freeSummonCountOf(_summonLogic());
}

uint32_t SummonUIHelperOfLogic::_checkFreeSummon() {
    return _checkFreeSummonOf(_summonLogic());
}

void SummonUIHelperOfLogic::_freeSummon() {
    _freeSummonOf(_summonLogic(), _resultCallback(false));
}

uint32_t SummonUIHelperOfLogic::_checkSummonByPoints() {
    return mKind.pointsSummon ? _checkSummonByPointsOf(_summonLogic()) : kCheckNotAvailable;
}

void SummonUIHelperOfLogic::_pointsSummon() {
    if (mKind.pointsSummon)
        _pointsSummonOf(_summonLogic(), _resultCallback(false));
}

gameAPI::SummonSpecialOffer& SummonUIHelperOfLogic::_getSpecialOffer() {
    return _specialOfferOf(_summonLogic());
}

uint32_t SummonUIHelperOfLogic::_checkSpecialOfferSummon() {
    return _checkSpecialOfferSummonOf(_summonLogic());
}

void SummonUIHelperOfLogic::_specialOfferSummon() {
    _specialOfferSummonOf(_summonLogic(), _resultCallback(true));
}

uint32_t SummonUIHelperOfLogic::_getPackCount(SummonType type, PackSize pack) {
    const Logic* logic = _summonLogic();
    if (!logic)
        return 0;
    switch (type) {
    case SummonType::Common:
        return logic->getPackCount(pack);
    case SummonType::Faction:
        return logic->getFactionSummonCount(pack);
    default:
        return 0;
    }
}

gameAPI::resource::Type SummonUIHelperOfLogic::_getPriceResource(SummonType type) {
    switch (type) {
    case SummonType::Common:
        return mKind.priceResource;
    case SummonType::Faction:
        return mKind.factionPriceResource;
    default:
        return SummonUIHelperBase::_getPriceResource(type);
    }
}

gameAPI::Resources SummonUIHelperOfLogic::_getPrice(SummonType type, PackSize pack, bool byPriceResource) {
    const Logic* logic = _summonLogic();
    if (!logic)
        return {};
    switch (type) {
    case SummonType::Common:
        return logic->getPrice(byPriceResource, pack);
    case SummonType::Faction:
        return logic->getFactionSummonPrice(pack);
    default:
        return {};
    }
}

uint32_t SummonUIHelperOfLogic::_getPackPossibility(SummonType type, PackSize pack) {
    const uint32_t ten = pack == PackSize::One ? 0 : 1;
    if (type == SummonType::Common)
        return mKind.firstPackPossibility + ten;
    if (type == SummonType::Faction)
        return mKind.firstPackPossibility + 2 + ten;
    return UIPNotification::kNoPossibility;
}

uint32_t SummonUIHelperOfLogic::_checkSummon(SummonType type, PackSize pack, bool byPriceResource) {
    Logic* logic = _summonLogic();
    if (!logic)
        return kCheckNoSuchSummon;
    switch (type) {
    case SummonType::Common:
        return logic->checkSummon(byPriceResource, pack);
    case SummonType::Faction:
        return logic->checkFactionSummon(pack);
    default:
        return kCheckNoSuchSummon;
    }
}

void SummonUIHelperOfLogic::_summon(SummonType type, PackSize pack, bool byPriceResource) {
    if (type != SummonType::Common && type != SummonType::Faction)
        return;
    if (_checkSummon(type, pack, byPriceResource) == 0) {
        Logic* logic = _summonLogic();
        if (type == SummonType::Faction)
            logic->summonFaction(pack, _resultCallback(false));
        else
            logic->summon(byPriceResource, pack, _resultCallback(false));
    }
    if (mKind.paymentByResource)
        _setLastPayment(static_cast<uint32_t>(_getPriceResource(type)));
}

gameAPI::BaseSummonLogic::Callback SummonUIHelperOfLogic::_resultCallback(bool sorted) {
    return _whileAlive([this, sorted](const Logic::ResultInfo& info) { _onSummoned(info, sorted); });
}

std::function<unsigned int()> SummonUIHelperOfLogic::_getFreeSummonTimeCallback() const {
    // The item's timer may outlive the helper: the logic is looked up on each tick.
    return [this, alive = std::weak_ptr<const int>(mAlive), featureLogic = mKind.featureLogic] {
        Logic* logic = alive.expired() ? (featureLogic ? featureLogic() : nullptr) : _summonLogic();
        return logic ? logic->getSummonFree().getResetTimeLeft() : 0u;
    };
}

const char* SummonUIHelperOfLogic::_getBadgeName(SummonType type) {
    switch (type) {
    case SummonType::Common:
        return mKind.commonBadge;
    case SummonType::SpecialOffer:
        return mKind.offerBadge;
    default:
        return "";
    }
}

const char* SummonUIHelperOfLogic::_getTitle(SummonType type) {
    if (!mKind.unitTitles)
        return SummonUIHelperBase::_getTitle(type);
    switch (type) {
    case SummonType::Common:
        return "IDS_UNITS_SUMMON_COMMON_SUMMON";
    case SummonType::Faction:
        return "IDS_UNITS_SUMMON_FACTION_SUMMON";
    case SummonType::SpecialOffer:
        return "IDS_UNITS_SUMMON_OFFER_SUMMON";
    default:
        return "ERROR";
    }
}

bool SummonUIHelperOfLogic::_isCardIndex(uint32_t index, size_t count) {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)index, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)index, (int)count-1);
    // clang-format on
}

UIElement* SummonUIHelperOfLogic::_createPointsHeader(UIElement* bar, unsigned anchor,
                                                      std::function<void()> onTap) {
    const glm::vec2 size = bar->getSize() + glm::vec2(0.0f, 20.0f);
    UIElement* panel = ui_lib::empty::create("HeaderPanel", size, glm::vec2(36.0f, 32.0f));
    panel->setAlignAndAnchor(UIElement::Align::TopLeft, anchor);
    panel->addChild(bar);
    panel->getProp<UIPButton>()->setClickCallback(std::move(onTap));
    return panel;
}

void SummonUIHelperOfLogic::_recreatePointsHeader(UIElement* parent, bool animate, const char* effectsGroup,
                                                  const char* barEffect, void (*registerBarEffect)()) {
    ui_effects::stop(effectsGroup, barEffect);
    SummonUIHelperBase::_recreateHeader(parent, animate);
    UIElement* bar = parent ? parent->getChildByPath("HeaderPanel.PointsBar") : nullptr;
    if (!bar)
        return;
    if (Logic* logic = _summonLogic())
        ui_lib::progress_bar::setValue(logic->getSummonByPoints().getPoints(),
                                       logic->getSummonByPoints().getRequiredPoints(), bar);
    if (_checkSummonByPoints() != Logic::kCheckOk)
        return;
    registerBarEffect();
    if (animate)
        ui_effects::start(parent, effectsGroup, effectsGroup, barEffect, ui_effects::getEmptyParams(),
                          nullptr);
}

void SummonUIHelperOfLogic::_onPointsHeaderTap(bool resultShown, const std::function<void()>& showHint) {
    if (_checkSummonByPoints() == Logic::kCheckNotEnough) {
        showHint();
        return;
    }
    if (resultShown) {
        if (_showAllCardsAnim())
            return;
        _onResultFinished();
    }
    _onSummonButton(SummonType::Points, PackSize::One);
}

void SummonUIHelperOfLogic::_showPointsHint(int headerKind, const char* title, UIElement* content,
                                            int okColor, const char* okCaption) {
    YesNoDialog::DialogButton ok(okColor, okCaption);
    YesNoDialog::PopupParam param(headerKind, title, content, &ok, 1, false, false);
    // The dialog copies what it shows while it opens.
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}
