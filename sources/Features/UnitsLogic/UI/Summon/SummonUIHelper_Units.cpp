#include "sources/Features/UnitsLogic/UI/Summon/SummonUIHelper_Units.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitResetAndFireLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitsJournal.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace units_logic::ui {
namespace {

using gameAPI::Unit;
using Resource = gameAPI::resource::Type;

SummonUIHelper_Units* gInstance = nullptr;

constexpr uint32_t kFirstPackPossibility = 3;
// The library's cards at the result's card size.
constexpr float kCardScale = 0.5f;
constexpr float kInfoWidth = 310.0f;
constexpr const char* kBarEffect = "BarEffect";
constexpr unsigned kMarkerHideReason = 1;
constexpr float kLabelGap = 10.0f;

api::UnitSummonLogic* summonLogic() {
    return api::getUnitSummonLogic();
}

ui_lib::text::Info infoTextStyle() {
    ui_lib::text::Info info = summon_ui::itemTextStyle();
    info.size = Font::Size::S15;
    return info;
}

UIElement* infoText(const char* key, std::vector<UIPLocalizable::FormatParam> params) {
    return ui_lib::text::createLocalized(key, params, glm::vec2(kInfoWidth - 10.0f, -1.0f), infoTextStyle(),
                                         glm::vec2(0.0f), true);
}

} // namespace

SummonUIHelper_Units::SummonUIHelper_Units()
    : SummonUIHelperOfLogic({Resource::Folders, Resource::FactionFolders, kFirstPackPossibility,
                             kFreeSummonPossibility, "badge_cards_units", "badge_offer_units",
                             [] { return static_cast<gameAPI::BaseSummonLogic*>(summonLogic()); }, true,
                             false, true}) {}

gameAPI::BaseSummonLogic* SummonUIHelper_Units::_summonLogic() const {
    return summonLogic();
}

SummonUIHelper_Units* SummonUIHelper_Units::getInstance() {
    if (!gInstance)
        gInstance = new SummonUIHelper_Units();
    return gInstance;
}

void SummonUIHelper_Units::destroyInstance() {
    delete std::exchange(gInstance, nullptr);
}

void SummonUIHelper_Units::install(bool installed) {
    if (!installed) {
        destroyInstance();
        setFactory(FeatureType::Units, nullptr);
        ui_lib::setSummonHelperDestroyer(nullptr);
        return;
    }
    setFactory(FeatureType::Units, [] { return static_cast<SummonUIHelperBase*>(getInstance()); });
    ui_lib::setSummonHelperDestroyer(&SummonUIHelper_Units::destroyInstance);
}

void SummonUIHelper_Units::setSummonedUnits(const std::vector<gameAPI::Unit>& units) {
    mSummonedUnits = units;
}

bool SummonUIHelper_Units::isAutoFireOn() {
    const api::UnitsLogic* feature = api::UnitsLogic::get();
    return feature && feature->getSavedData(kAutoFireKey, kAutoFireGroup).getBool(false);
}

// ---- Items and result

UIElement* SummonUIHelper_Units::createItem(SummonType type, bool allowFree) {
    mResultShown = false;
    return SummonUIHelperBase::createItem(type, allowFree);
}

UIElement* SummonUIHelper_Units::createResult(bool hideButtons, bool newItems) {
    UIElement* result = SummonUIHelperBase::createResult(hideButtons, newItems);
    if (api::UnitsJournal* journal = api::getUnitsJournal())
        mNewKinds = journal->takeNewOpened();
    else
        mNewKinds.clear();
    mResultShown = true;
    if (hideButtons)
        return result;
    UIElement* checkBox = ui_lib::empty::create("CheckBox", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f, 285.0f));
    UIElement* frame = ui_lib::image::create("Frame", "check_box_2_frame", glm::vec2(0.0f));
    frame->getProp<UIPImage>()->setColor(0xff6c685bu);
    checkBox->addChild(frame);
    UIElement* marker = ui_lib::image::create("Marker", "check_box_2_marker", glm::vec2(0.0f));
    // Hidden by its own reason: the result's effects show and hide the box.
    marker->setHidden(!isAutoFireOn(), kMarkerHideReason);
    checkBox->addChild(marker);
    // The label reads beside the box, starting a gap past the frame's edge.
    UIElement* label = ui_lib::text::createLocalized(
        "Label", "IDS_UNITS_SUMMON_AUTO_FIRE_CHECK_BOX", glm::vec2(400.0f, 30.0f), summon_ui::itemTextStyle(),
        glm::vec2(frame->getSize().x * 0.5f + kLabelGap, 0.0f), false);
    label->setAnchor(UIElement::Align::CenterLeft);
    checkBox->addChild(label);
    checkBox->getProp<UIPButton>()->setClickCallback([this, checkBox] { _onAutoFireCheckBox(checkBox); });
    // The small box is a finger's target only with its touch area widened.
    checkBox->getProp<UIPButton>()->setTouchPadding({10.0f, 10.0f});
    result->addChild(checkBox);
    return result;
}

void SummonUIHelper_Units::_onAutoFireCheckBox(UIElement* checkBox) {
    api::UnitsLogic* feature = api::UnitsLogic::get();
    if (!feature)
        return;
    const bool on = !isAutoFireOn();
    feature->setSavedData(on, kAutoFireKey, kAutoFireGroup);
    if (UIElement* marker = checkBox->getChild("Marker"))
        marker->setHidden(!on, kMarkerHideReason);
}

void SummonUIHelper_Units::_onResultFinished() {
    if (!isAutoFireOn() || mSummonedUnits.empty())
        return;
    api::UnitResetAndFireLogic* fire = api::getUnitResetAndFireLogic();
    if (!fire)
        return;
    std::vector<uint32_t> uids;
    uids.reserve(mSummonedUnits.size());
    for (const Unit& unit : mSummonedUnits)
        uids.push_back(unit.getUID());
    fire->fireUnits(uids);
}

void SummonUIHelper_Units::onResultHidden() {
    const gameAPI::Reward returned = api::UnitResetAndFireLogic::takeReturnedReward();
    if (returned.isEmpty())
        return;
    ui_rewards_queue::Entry entry;
    entry.reward = returned;
    entry.caption = "IDS_UNITS_SUMMON_AUTO_FIRE_RESULT_TEXT";
    ui_rewards_queue::addReward(entry);
    PopupPage::show("RewardPopup", nullptr);
}

// ---- Header

UIElement* SummonUIHelper_Units::createHeaderPanel() {
    // Top left, across from the resources panel and the close button.
    return _createPointsHeader(lib::summonPointsBar(glm::vec2(0.0f, 10.0f)), UIElement::Align::TopLeft,
                               [this] { _onHeaderPressed(); });
}

void SummonUIHelper_Units::_onHeaderPressed() {
    _onPointsHeaderTap(mResultShown, [] {
        UIElement* content = ui_lib::empty::create("Content", glm::vec2(500.0f, 260.0f), glm::vec2(0.0f));
        content->addChild(ui_lib::text::createLocalized("Text", "IDS_UNITS_SUMMON_HINT_SUMMON_POINT_TEXT",
                                                        glm::vec2(480.0f, -1.0f), summon_ui::itemTextStyle(),
                                                        glm::vec2(0.0f, -110.0f), true));
        // Small enough to stand under two lines of the text and above the
        // paper's bottom edge.
        content->addChild(lib::cardShirt(Unit::Tier::Epic, glm::vec2(0.0f, 20.0f), Unit::Faction::Num, 0.5f));
        _showPointsHint(3, "IDS_UNITS_SUMMON_HINT_SUMMON_POINT_TITLE", content, 1, "IDS_COMMON_BUTTON_OK");
    });
}

void SummonUIHelper_Units::_registerBarEffect() {
    if (ui_effects::hasPattern(kEffectsGroup, kBarEffect))
        return;
    constexpr float kPeriod = 2.0f;
    constexpr float kPulse = 1.2f;
    const auto loop = [](UIAffectorsWrapper::UIAffector* held, float delay) {
        return new LoopAnotherUIAffector(held, delay, kPeriod);
    };
    ui_effects::EffectInfo info(kEffectsGroup, kBarEffect);
    ui_effects::Step cards;
    cards.elementPath = "HeaderPanel.PointsBar._content.IconPanel.Cards";
    cards.affectors = {loop(new SwingUIAffector(0.0f, 0.6f, 0.3f, 0.0f, 10.0f), 0.0f)};
    info.steps.push_back(std::move(cards));
    // Each pulse scales the circle from the size it finds, so the next one
    // starts only once the circle, faded out, is back at its own size.
    ui_effects::Step circle;
    circle.elementPath = "HeaderPanel.PointsBar._content.IconPanel.Circle";
    circle.affectors = {loop(new ScaleUIAffector(false, 0, false, 0.0f, 0.6f, 1.0f, kPulse), 0.0f),
                        loop(new ScaleUIAffector(false, 0, false, 0.0f, 0.0f, 1.0f, 1.0f / kPulse), 1.0f),
                        loop(new AlphaUIAffector(false, false, 0, 0.0f, 0.3f, 0.0f, 1.0f), 0.0f),
                        loop(new AlphaUIAffector(false, false, 0, 0.3f, 0.6f, 1.0f, 0.0f), 0.0f),
                        loop(new PlaySFXUIAffector("Recruit_Reinforcement_Notify", 0.0f), 0.0f)};
    info.steps.push_back(std::move(circle));
    ui_effects::Step glow;
    glow.elementPath = "HeaderPanel.PointsBar._content.IconPanel.Glow";
    glow.affectors = {loop(new AlphaUIAffector(false, false, 0, 0.0f, 0.4f, 0.0f, 1.0f), 0.0f),
                      loop(new AlphaUIAffector(false, false, 0, 0.4f, 0.8f, 1.0f, 0.0f), 0.0f)};
    info.steps.push_back(std::move(glow));
    ui_effects::addPattern(info);
}

void SummonUIHelper_Units::_recreateHeader(UIElement* parent, bool animate) {
    _recreatePointsHeader(parent, animate, kEffectsGroup, kBarEffect, &_registerBarEffect);
}

// ---- Prices and checks

bool SummonUIHelper_Units::_isVideoReady() {
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    return ads && ads->getSummonUnitLogic().canShow();
}

uint32_t SummonUIHelper_Units::_checkFreeSummon() {
    api::UnitSummonLogic* logic = summonLogic();
    if (!logic)
        return kCheckNotAvailable;
    // A video pays the free summon only while the owner holds no folders.
    if (_isVideoReady() && PlayerProfile::getResources().getAmount(Resource::Folders) > 0)
        return kCheckNotAvailable;
    return logic->checkFreeSummon(1);
}

void SummonUIHelper_Units::_freeSummon() {
    api::UnitSummonLogic* logic = summonLogic();
    _setLastPayment(kNoRepeat);
    if (!logic || logic->checkFreeSummon(1) != 0)
        return;
    if (!_isVideoReady()) {
        logic->summonFree(_resultCallback(false));
        return;
    }
    const std::weak_ptr<const int> alive = mAlive;
    mVideoListener = std::make_shared<VideoListener>([this, alive](bool completed) {
        if (alive.expired())
            return;
        mVideoListener.reset();
        api::UnitSummonLogic* summon = summonLogic();
        if (completed && summon)
            summon->summonFree(_resultCallback(false));
        else if (!completed)
            closeResult();
    });
    video_ads::api::VideoAds::get()->getSummonUnitLogic().show(mVideoListener,
                                                               logic->getSummonFree().getAvailableCount());
}

void SummonUIHelper_Units::_showError(SummonType type, PackSize pack, uint32_t code) {
    if (code != static_cast<uint32_t>(api::UnitSummonLogic::ResultCode::InventoryFull))
        return;
    const uint32_t count =
        type == SummonType::SpecialOffer ? _getSpecialOffer().getEntityCount() : _getPackCount(type, pack);
    lib::showBuyUnitSlotsPopup(true, count);
}

// ---- The result callback

void SummonUIHelper_Units::_onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) {
    if (info.units.empty())
        return;
    mSummonedUnits.clear();
    for (const std::shared_ptr<Unit>& unit : info.units)
        if (unit)
            mSummonedUnits.push_back(*unit);
    if (sorted) {
        std::map<uint32_t, uint32_t> powers;
        for (const Unit& unit : mSummonedUnits)
            powers.emplace(unit.getUID(), unit.getPower());
        std::stable_sort(mSummonedUnits.begin(), mSummonedUnits.end(),
                         [&powers](const Unit& a, const Unit& b) {
                             if (a.getTier() != b.getTier())
                                 return static_cast<int>(a.getTier()) > static_cast<int>(b.getTier());
                             return powers[a.getUID()] > powers[b.getUID()];
                         });
    }
    refresh();
}

// ---- Information panel

std::vector<std::pair<UIElement*, float>> SummonUIHelper_Units::_getInfoContent(SummonType type) {
    std::vector<std::pair<UIElement*, float>> rows;
    rows.emplace_back(ui_lib::empty::create("Spacer", glm::vec2(kInfoWidth, 10.0f), glm::vec2(0.0f)), 0.0f);
    if (type == SummonType::Faction) {
        const Unit::Faction current = _getCurrentFaction();
        const auto& factions = Unit::getSummonFactions();
        UIElement* badges = ui_lib::empty::create("Factions", glm::vec2(kInfoWidth, 68.0f), glm::vec2(0.0f));
        for (size_t i = 0; i < factions.size(); ++i) {
            const float x = (static_cast<float>(i) - static_cast<float>(factions.size() - 1) / 2.0f) * 75.0f;
            UIElement* badge =
                ui_lib::image::create(lib::getFactionBadgeImage(factions[i]), glm::vec2(x, 0.0f));
            if (factions[i] != current) {
                badge->setSaturation(0.0f, true);
                badge->setAlpha(0.5f, true);
            }
            badges->addChild(badge);
        }
        rows.emplace_back(badges, 5.0f);
        const auto country = [](Unit::Faction faction) {
            return summon_ui::param("&country", localization_tool::getLocalizedName(faction, 0));
        };
        rows.emplace_back(infoText("IDS_UNITS_SUMMON_HINT_CURRENT_FACTION", {country(current)}), 0.0f);
        // The hint names the faction the rotation goes to next.
        rows.emplace_back(
            infoText("IDS_UNITS_SUMMON_HINT_NEXT_FACTION", {country(Unit::getNextSummonFaction(current))}),
            10.0f);
        UIElement* line = ui_lib::line::create(glm::vec2(300.0f, 2.0f), glm::vec2(0.0f), 0xffe6d0acu, 0.2f);
        rows.emplace_back(line, 10.0f);
    }
    rows.emplace_back(infoText("IDS_UNITS_SUMMON_HINT_SUMMON_UNITS", {}), 10.0f);

    const std::string unitWord = ui_tools::localize("IDS_UNITS_SUMMON_UNIT");
    const auto chanceRow = [&unitWord](Unit::Tier tier, double share) {
        UIElement* row = ui_lib::empty::create("Chance", glm::vec2(kInfoWidth, 30.0f), glm::vec2(0.0f));
        row->addChild(lib::cardShirtImage(tier, glm::vec2(-135.0f, 0.0f), 0.25f, 0.0f));
        char percent[32];
        std::snprintf(percent, sizeof(percent), "%.2lf", share);
        char text[256];
        std::snprintf(text, sizeof(text), "%s (%s)  <clr:#0bff0b>%s%%</clr>", unitWord.c_str(),
                      localization_tool::getLocalizedName(tier).c_str(), percent);
        row->addChild(ui_lib::text::create("Text", text, glm::vec2(260.0f, 30.0f), infoTextStyle(),
                                           glm::vec2(15.0f, 0.0f), false));
        return row;
    };
    _appendChanceRows(rows,
                      _tierChances<Unit>(gameAPI::Feature::Type::UnitsLogic, "summon_rarity_chances", true),
                      chanceRow, 0.0f);
    return rows;
}

// ---- Cards

bool SummonUIHelper_Units::_checkIndex(uint32_t index) const {
    return _isCardIndex(index, mSummonedUnits.size());
}

UIElement* SummonUIHelper_Units::_createCardShirt(uint32_t) {
    return lib::cardShirt(Unit::Tier::Num, glm::vec2(0.0f), Unit::Faction::Num, kCardScale);
}

UIElement* SummonUIHelper_Units::_createCardFace(uint32_t index) {
    if (!_checkIndex(index))
        return nullptr;
    const Unit& unit = mSummonedUnits[index];
    const lib::UnitInfo info(unit.getName(), unit.getTier(), 1);
    return lib::card(info, false, kCardScale, glm::vec2(0.0f),
                     [info] { PopupPage::show("UnitInfoSimplePopup", UniParam<1024u>(info), nullptr); });
}

uint32_t SummonUIHelper_Units::_getCardRarity(uint32_t index) {
    if (!_checkIndex(index))
        return static_cast<uint32_t>(Unit::Tier::Num);
    return static_cast<uint32_t>(mSummonedUnits[index].getTier());
}

bool SummonUIHelper_Units::_isNewItem(uint32_t index) {
    if (!_checkIndex(index))
        return false;
    return std::find(mNewKinds.begin(), mNewKinds.end(), mSummonedUnits[index].getName()) != mNewKinds.end();
}

bool SummonUIHelper_Units::_showNewItem(uint32_t index, UIElement*) {
    if (!_checkIndex(index))
        return false;
    const Unit& unit = mSummonedUnits[index];
    mNewKinds.erase(std::remove(mNewKinds.begin(), mNewKinds.end(), unit.getName()), mNewKinds.end());
    return PopupPage::show("UnitPresentationPopup", UniParam<1024u>(lib::UnitInfo(&unit)), this);
}

} // namespace units_logic::ui
