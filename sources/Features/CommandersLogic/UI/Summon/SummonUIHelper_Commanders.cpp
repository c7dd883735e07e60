#include "sources/Features/CommandersLogic/UI/Summon/SummonUIHelper_Commanders.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderSummonLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommandersJournal.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/CommandersLogic/UI/Summon/CommanderSummonByPiecesPopup.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/EquipLogic/UI/Summon/summon_items_helper.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace commanders_logic::ui {
namespace {

using gameAPI::Commander;
using gameAPI::Unit;
using Resource = gameAPI::resource::Type;
namespace summon_items = equip_logic::ui::summon_items;

constexpr float kCardScale = 0.42f;
constexpr float kNewItemScale = 0.46f;
constexpr uint32_t kFirstPackPossibility = 115;
constexpr uint32_t kNoRarity = static_cast<uint32_t>(Commander::Tier::Num);
// The epic tier, whose back the points hint shows.
constexpr auto kHintTier = static_cast<Commander::Tier>(3);

// The chance row: the tier's shirt with "<commander> (<tier>)  <percent>%".
UIElement* chanceRow(Commander::Tier tier, double percent) {
    UIElement* row = lib::cardShirt(tier, glm::vec2(0.0f), 0.35f, 0.0f);
    row->addChild(summon_items::chanceText(
        std::string(ui_tools::localize("IDS_UNITS_SUMMON_COMMANDER")) + " (" +
            localization_tool::getLocalizedTierName(static_cast<unsigned>(tier)) + ")",
        percent, 270.0f));
    return row;
}

} // namespace

void sortByTierAndPower(std::vector<Commander>& commanders,
                        const std::function<uint32_t(const Commander&)>& powerOf) {
    std::map<uint32_t, uint32_t> powers;
    for (const Commander& commander : commanders)
        if (!powers.count(commander.getUID()))
            powers.emplace(commander.getUID(), powerOf(commander));
    std::stable_sort(commanders.begin(), commanders.end(), [&powers](const Commander& a, const Commander& b) {
        if (a.getTier() != b.getTier())
            return static_cast<int>(a.getTier()) > static_cast<int>(b.getTier());
        return powers[a.getUID()] > powers[b.getUID()];
    });
}

NewCommanderPopup::PopupParam newCommanderParam(const Commander& commander, const UIElement* card) {
    const glm::vec2 start =
        card ? card->getAbsCenter() - UIElement::getScreen()->getAbsCenter() : glm::vec2(0.0f);
    return NewCommanderPopup::PopupParam{lib::CommanderInfo(&commander), start, kNewItemScale};
}

void SummonUIHelper_Commanders::install(bool installed) {
    SummonUIHelperOfLogicKind::install(installed);
    if (installed)
        registerByPiecesPopups();
}

void SummonUIHelper_Commanders::setSummonedCommanders(const std::vector<Commander>& commanders) {
    mSummonedCommanders = commanders;
}

SummonUIHelper_Commanders::SummonUIHelper_Commanders()
    : SummonUIHelperOfLogicKind(
          {Resource::EventPoints, Resource::CommanderFactionFolders, kFirstPackPossibility,
           kFreeSummonPossibility, "badge_cards_commanders", "badge_offer_commanders",
           [] { return static_cast<gameAPI::BaseSummonLogic*>(api::getCommanderSummonLogic()); }, true, true,
           true}) {}

gameAPI::BaseSummonLogic* SummonUIHelper_Commanders::_summonLogic() const {
    return mLogic ? mLogic : api::getCommanderSummonLogic();
}

// ---- Items and result

UIElement* SummonUIHelper_Commanders::createItem(SummonType type, bool allowFree) {
    mResultShown = false;
    return SummonUIHelperBase::createItem(type, allowFree);
}

UIElement* SummonUIHelper_Commanders::createResult(bool hideButtons, bool newItems) {
    UIElement* result = SummonUIHelperBase::createResult(hideButtons, newItems);
    if (api::CommandersJournal* journal = api::getCommandersJournal())
        mNewCommanders = journal->takeNewCommanders();
    else
        mNewCommanders.clear();
    mResultShown = true;
    return result;
}

// ---- Header

UIElement* SummonUIHelper_Commanders::createHeaderPanel() {
    return _createPointsHeader(lib::summonPointsBar(glm::vec2(0.0f)), 3, [this] { _onPointsBarClick(); });
}

void SummonUIHelper_Commanders::_recreateHeader(UIElement* parent, bool animate) {
    _recreatePointsHeader(parent, animate, kEffectsGroup, kBarEffect, &_registerBarEffect);
}

void SummonUIHelper_Commanders::_registerBarEffect() {
    if (ui_effects::hasPattern(kEffectsGroup, kBarEffect))
        return;
    constexpr float kPeriod = 3.0f;
    const auto loop = [](UIAffectorsWrapper::UIAffector* held, float delay) {
        return new LoopAnotherUIAffector(held, delay, kPeriod);
    };
    ui_effects::EffectInfo info(kEffectsGroup, kBarEffect);
    ui_effects::Step cards;
    cards.elementPath = "HeaderPanel.PointsBar._content.IconPanel.Cards";
    cards.affectors = {loop(new SwingUIAffector(0.0f, 1.0f, 0.2f, 0.0f, 10.0f), 0.0f)};
    info.steps.push_back(std::move(cards));
    ui_effects::Step circle;
    circle.elementPath = "HeaderPanel.PointsBar._content.IconPanel.Circle";
    circle.affectors = {loop(new ScaleUIAffector(false, 2, false, 0.0f, 1.2f, 1.0f, 2.0f), 0.0f),
                        loop(new ScaleUIAffector(false, 0, false, 0.0f, 0.0f, 1.0f, 0.5f), 2.0f),
                        loop(new AlphaUIAffector(false, false, 0, 0.0f, 0.5f, 0.0f, 1.0f), 0.0f),
                        loop(new AlphaUIAffector(false, false, 1, 0.5f, 1.0f, 1.0f, 0.0f), 0.0f),
                        loop(new PlaySFXUIAffector("Recruit_Reinforcement_Notify", 0.0f), 0.0f)};
    info.steps.push_back(std::move(circle));
    ui_effects::Step glow;
    glow.elementPath = "HeaderPanel.PointsBar._content.IconPanel.Glow";
    glow.affectors = {loop(new AlphaUIAffector(false, false, 2, 0.0f, 1.0f, 0.0f, 0.5f), 0.0f),
                      loop(new AlphaUIAffector(false, false, 2, 1.0f, 2.0f, 0.5f, 0.0f), 0.0f)};
    info.steps.push_back(std::move(glow));
    ui_effects::addPattern(info);
}

void SummonUIHelper_Commanders::_onPointsBarClick() {
    _onPointsHeaderTap(mResultShown, [] {
        UIElement* content = ui_lib::empty::create("Content", glm::vec2(629.0f, 210.0f), glm::vec2(0.0f));
        content->addChild(ui_lib::text::createLocalized(
            "Text", "IDS_COMMANDERS_SUMMON_HINT_SUMMON_POINT_TEXT", glm::vec2(620.0f, -1.0f),
            summon_ui::itemTextStyle(), glm::vec2(0.0f, -82.0f), true));
        content->addChild(lib::cardBack(kHintTier, glm::vec2(0.0f, 51.0f), Unit::Faction::Num, 0.4f));
        _showPointsHint(0, ui_tools::localize("IDS_COMMANDERS_SUMMON_HINT_SUMMON_POINT_TITLE"), content, 0,
                        ui_tools::localize("IDS_COMMON_BUTTON_OK"));
    });
}

// ---- Prices and checks

void SummonUIHelper_Commanders::_showError(SummonType type, PackSize pack, uint32_t code) {
    if (code != static_cast<uint32_t>(api::CommanderSummonLogic::ResultCode::InventoryFull))
        return;
    uint32_t count = 1;
    if (type == SummonType::SpecialOffer)
        count = _getSpecialOffer().getEntityCount();
    else if (type == SummonType::Common || type == SummonType::Faction)
        count = _getPackCount(type, pack);
    lib::showBuyCommanderSlotsPopup(true, count);
}

// ---- The result callback

void SummonUIHelper_Commanders::_onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) {
    if (info.commanders.empty())
        return;
    mSummonedCommanders = info.commanders;
    if (sorted)
        sortByTierAndPower(mSummonedCommanders, [](const Commander& commander) {
            return commander.getPower(commander.getLevel(), commander.getTier());
        });
    refresh();
}

// ---- Information panel

std::vector<std::pair<UIElement*, float>> SummonUIHelper_Commanders::_getInfoContent(SummonType type) {
    std::vector<std::pair<UIElement*, float>> rows;
    rows.emplace_back(ui_lib::empty::create("Spacer", glm::vec2(10.0f), glm::vec2(0.0f)), 0.0f);
    if (type == SummonType::Faction)
        summon_items::appendFactionRows(rows, _getCurrentFaction());
    rows.emplace_back(summon_items::infoText("IDS_UNITS_SUMMON_HINT_SUMMON_UNITS", {}), 10.0f);
    _appendChanceRows(
        rows, _tierChances<Commander>(gameAPI::Feature::Type::CommandersLogic, "summon_rarity_chances"),
        chanceRow, 10.0f);
    return rows;
}

// ---- Cards

bool SummonUIHelper_Commanders::_checkIndex(uint32_t index) const {
    return _isCardIndex(index, mSummonedCommanders.size());
}

UIElement* SummonUIHelper_Commanders::_createCardShirt(uint32_t) {
    return lib::cardBack(Commander::Tier::Num, glm::vec2(0.0f), Unit::Faction::Num, kCardScale);
}

UIElement* SummonUIHelper_Commanders::_createCardFace(uint32_t index) {
    if (!_checkIndex(index))
        return nullptr;
    const Commander& commander = mSummonedCommanders[index];
    const lib::CommanderInfo info(commander.getName(), commander.getTier(), 1);
    UIElement* card = lib::_card(info, false, glm::vec2(0.0f), kCardScale);
    if (card)
        card->getProp<UIPButton>()->setClickCallback(
            [info] { PopupPage::show("CommanderEnemyInfoPopup", UniParam<1024u>(info), nullptr); });
    return card;
}

uint32_t SummonUIHelper_Commanders::_getCardRarity(uint32_t index) {
    if (!_checkIndex(index))
        return kNoRarity;
    return static_cast<uint32_t>(mSummonedCommanders[index].getTier());
}

bool SummonUIHelper_Commanders::_isNewItem(uint32_t index) {
    if (!_checkIndex(index))
        return false;
    return std::find(mNewCommanders.begin(), mNewCommanders.end(), mSummonedCommanders[index].getName()) !=
           mNewCommanders.end();
}

bool SummonUIHelper_Commanders::_showNewItem(uint32_t index, UIElement* card) {
    if (!_checkIndex(index))
        return false;
    const Commander& commander = mSummonedCommanders[index];
    const auto found = std::find(mNewCommanders.begin(), mNewCommanders.end(), commander.getName());
    if (found != mNewCommanders.end())
        mNewCommanders.erase(found);
    return PopupPage::show(NewCommanderPopup::getPageName(),
                           UniParam<1024u>(newCommanderParam(commander, card)), this);
}

} // namespace commanders_logic::ui
