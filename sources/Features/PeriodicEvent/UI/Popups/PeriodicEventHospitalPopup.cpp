#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventHospitalPopup.h"

#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_ui_cards.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace periodic_event::ui {
namespace {

using api::CellObjectType;
using api::PeriodicEvent;
namespace tools = popup_tools;

constexpr int kGridColumns = 6;
constexpr float kCardScale = 0.32f;
constexpr int kParticlesPerCard = 15;
constexpr float kCloseDelay = 2.5f;
constexpr const char* kHealSound = "Battle_Navy_Unit_Heal";

struct KindTexts {
    const char* header;
    const char* hint;
    const char* pointsHint;
    const char* unusedPoints;
};

const KindTexts& textsOf(bool hospital) {
    static const KindTexts kHospital{
        "IDS_PERIODIC_EVENT_HOSPITAL_TITLE", "IDS_PERIODIC_EVENT_HOSPITAL_SELECT_HINT",
        "IDS_PERIODIC_EVENT_HOSPITAL_POINTS_HINT", "IDS_PERIODIC_EVENT_HOSPITAL_UNUSED_POINTS_TEXT"};
    static const KindTexts kRepairShop{
        "IDS_PERIODIC_EVENT_REPAIR_SHOP_TITLE", "IDS_PERIODIC_EVENT_REPAIR_SHOP_SELECT_HINT",
        "IDS_PERIODIC_EVENT_REPAIR_SHOP_POINTS_HINT", "IDS_PERIODIC_EVENT_REPAIR_SHOP_UNUSED_POINTS_TEXT"};
    return hospital ? kHospital : kRepairShop;
}

UIElement* hint(const char* key, const glm::vec2& area, const glm::vec2& pos, unsigned anchor,
                Font::Name font) {
    UIElement* text = ui_lib::text::createLocalized(
        key, area, tools::textStyle(font, Font::Size::S17, 0xFF000000u), pos, false);
    if (text)
        text->setAnchor(anchor);
    return text;
}

bool overlaps(const Rect<float>& a, const Rect<float>& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

PeriodicEventHospitalPopup::~PeriodicEventHospitalPopup() {
    mCloseTimer.reset();
}

bool PeriodicEventHospitalPopup::_validateCreationParam(Params& params) {
    uint32_t index = 0;
    if (!tools::readCellIndex(params, index))
        return false;
    mCellIndex = int32_t(index);
    const PeriodicEvent* event = PeriodicEvent::get();
    const api::CellInfo* cell = event && mCellIndex > 0 ? event->getCell(index) : nullptr;
    mIsHospital = cell && cell->objectType == CellObjectType::Hospital;
    mHealthPercentPerPoint = event ? event->getHealthPercentPerPoint() : 1;
    return true;
}

void PeriodicEventHospitalPopup::_onShow() {
    PopupPage::_onShow();
    PeriodicEvent* event = PeriodicEvent::get();
    // The cell is looked at only once it is known to exist.
    const api::CellInfo* cell = event && mCellIndex > 0 ? event->getCell(unsigned(mCellIndex)) : nullptr;
    if (!cell) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "mAPI && mCellIndex > 0 && mAPI->getLevelCell(mCellIndex)"
                            " !!!");
        mFailed = true;
        return;
    }
    if (!TOLMAR_SOFT_ASSERT(cell->objectType == CellObjectType::Hospital ||
                            cell->objectType == CellObjectType::RepairShop)) {
        mFailed = true;
        return;
    }
    const KindTexts& texts = textsOf(mIsHospital);
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({752.0f, 569.0f}, glm::vec2(0.0f), 2));
    _createScreenBtn({});
    tools::addBelowFrameLine(skin, "IDS_PERIODIC_EVENT_HOSPITAL_DESCRIPTION",
                             {tools::formatParam("&value", std::to_string(mHealthPercentPerPoint))},
                             {0.0f, 292.0f});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(skin, texts.header));
    ui_tools::placeInParent(
        hint(texts.hint, {320.0f, 30.0f}, {-333.0f, -147.0f}, 3, Font::Name::TahomaRegular));
    ui_tools::placeInParent(
        hint(texts.pointsHint, {190.0f, 30.0f}, {302.0f, -147.0f}, 5, Font::Name::TahomaRegular));
    mPointsText = ui_tools::placeInParent(ui_lib::text::create(
        "", {169.0f, 39.0f}, tools::textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u),
        {333.0f, -147.0f}, false));
    if (mPointsText)
        mPointsText->setAnchor(5);
    ui_tools::placeInParent(ui_lib::scroller::createVertical("Scroller", {715.0f, 341.0f}, {0.0f, 38.0f}));
    ui_tools::popParent();
    const auto alive = getLivenessToken();
    const auto guarded = [alive, this](void (PeriodicEventHospitalPopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    const std::pair<const char*, glm::vec2> buttons[] = {
        {"IDS_COMMON_BUTTON_AUTO", {-244.0f, 226.0f}},
        {"IDS_COMMON_BUTTON_RESET", {0.0f, 226.0f}},
        {"IDS_COMMON_BUTTON_CONFIRM", {244.0f, 226.0f}},
    };
    const ui_lib::button::Callback actions[] = {
        guarded(&PeriodicEventHospitalPopup::_auto),
        guarded(&PeriodicEventHospitalPopup::_reset),
        [alive, this] {
            if (!alive.expired())
                _submit(false);
        },
    };
    for (size_t i = 0; i < 3; ++i) {
        const auto color = i < 2 ? ui_lib::button::Color::Color6 : ui_lib::button::Color::Color0;
        UIElement* button = ui_lib::button::create(nullptr, ui_lib::button::Type::Normal, color, actions[i],
                                                   buttons[i].second);
        ui_lib::button::setTextDefault(buttons[i].first, button);
        skin->addChild(button);
        mButtons.push_back(button);
    }
    ui_tools::clearParents();
    _buildRows();
    _reset();
    _auto();
}

void PeriodicEventHospitalPopup::_onFirstUpdate() {
    // A popup that could not be built has no way out of its own.
    if (mFailed)
        mCloseTimer = tools::closeSoon(this);
}

void PeriodicEventHospitalPopup::_buildRows() {
    PeriodicEvent* event = PeriodicEvent::get();
    UIElement* scroller = getRoot()->getChildByPath("Skin.Paper.Scroller");
    if (!event || !scroller)
        return;
    const gameAPI::UnitsInventory units = event->getAllUnits();
    const std::vector<gameAPI::Unit::Type> treatable = event->getTreatableUnitTypes(unsigned(mCellIndex));
    std::vector<std::pair<gameAPI::UnitState, gameAPI::UnitsInventory::UnitPtr>> kept;
    for (const gameAPI::UnitState& state : event->getUnitStates()) {
        gameAPI::UnitsInventory::UnitPtr unit = units.getUnit(state.uid);
        if (unit && std::find(treatable.begin(), treatable.end(),
                              gameAPI::Unit::getTypeByName(unit->getName())) != treatable.end())
            kept.emplace_back(state, std::move(unit));
    }
    std::map<uint32_t, uint32_t> power;
    for (const auto& [state, unit] : kept)
        power[state.uid] = unit->getPower();
    // Equal powers keep the states' order.
    std::stable_sort(kept.begin(), kept.end(), [&power](const auto& a, const auto& b) {
        return power[a.first.uid] > power[b.first.uid];
    });
    const auto alive = getLivenessToken();
    int index = 0;
    for (const auto& [state, unit] : kept) {
        if (state.health >= 100)
            continue;
        const uint32_t uid = state.uid;
        const int32_t health = std::max(0, int32_t(state.health));
        UIElement* card = units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(unit.get()), true,
                                                     kCardScale, glm::vec2(0.0f), [alive, this, uid] {
                                                         if (!alive.expired())
                                                             _addPoint(uid);
                                                     });
        if (!card)
            continue;
        card->setAlignAndAnchor(1, 1);
        const int column = index % kGridColumns;
        const int row = index / kGridColumns;
        UIElement* holder =
            ui_lib::empty::create(card->getSize() + glm::vec2(0.0f, 30.0f),
                                  {64.0f + 117.0f * float(column), 85.0f + 153.0f * float(row)});
        holder->setAlign(0);
        holder->addChild(card);
        scroller->getProp<UIPScroller>()->addElement(holder);
        UIElement* minus = ui_lib::button::createCircleColor0("button_icon_minus",
                                                              [alive, this, uid] {
                                                                  if (!alive.expired())
                                                                      _removePoint(uid);
                                                              },
                                                              {30.0f, -49.0f});
        minus->setZOrder(3);
        card->addChild(minus);
        UIElement* bar = lib::healthBar("HealBar", {0.0f, 74.0f}, health, health);
        card->addChild(bar);
        UIElement* glow = ui_lib::image::create("Glow", "glow", glm::vec2(0.0f));
        glow->setSize({200.0f, 323.0f});
        glow->getProp<UIPImage>()->setColor(0xFF00B32Du);
        glow->getProp<UIPImage>()->setAdditive(true);
        glow->setZOrder(3);
        glow->setAlpha(0.0f, false);
        card->addChild(glow);
        auto info = std::make_unique<StateInfo>();
        info->uid = uid;
        info->health = health;
        info->minusButton = minus;
        info->healBar = bar;
        info->bar = bar ? bar->getChild("Bar") : nullptr;
        info->card = card;
        mStates.push_back(std::move(info));
        ++index;
    }
    scroller->getProp<UIPScroller>()->updateContent();
}

PeriodicEventHospitalPopup::StateInfo* PeriodicEventHospitalPopup::_findState(uint32_t uid) {
    const auto it =
        std::find_if(mStates.begin(), mStates.end(), [uid](const auto& row) { return row->uid == uid; });
    TOLMAR_SOFT_ASSERT(it != mStates.end());
    return it != mStates.end() ? it->get() : nullptr;
}

int32_t PeriodicEventHospitalPopup::_healthAfter(const StateInfo& row) const {
    return row.health + row.points * int32_t(mHealthPercentPerPoint);
}

void PeriodicEventHospitalPopup::_reset() {
    const PeriodicEvent* event = PeriodicEvent::get();
    mPoints = event ? event->getTreatmentPoints(unsigned(mCellIndex)) : 0;
    for (const auto& row : mStates) {
        row->points = 0;
        _updateUnitState(*row);
    }
    _updatePointsText();
}

void PeriodicEventHospitalPopup::_auto() {
    if (mPoints == 0)
        return;
    for (const auto& row : mStates)
        while (_addPoint(row->uid)) {
        }
}

bool PeriodicEventHospitalPopup::_addPoint(uint32_t uid) {
    StateInfo* row = _findState(uid);
    if (!row || mPoints == 0 || _healthAfter(*row) >= 100)
        return false;
    --mPoints;
    ++row->points;
    _updateUnitState(*row);
    _updatePointsText();
    return true;
}

void PeriodicEventHospitalPopup::_removePoint(uint32_t uid) {
    StateInfo* row = _findState(uid);
    if (!row || row->points <= 0)
        return;
    ++mPoints;
    --row->points;
    _updateUnitState(*row);
    _updatePointsText();
}

void PeriodicEventHospitalPopup::_updatePointsText() {
    if (mPointsText)
        mPointsText->getProp<UIPText>()->setText(std::to_string(mPoints).c_str());
}

UIAffectorsWrapper* PeriodicEventHospitalPopup::_track(StateInfo& row, UIElement* element) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    if (!wrapper)
        return nullptr;
    row.affectors.push_back(wrapper);
    // Rows outlive their wrappers: _onClose destroys every one still running.
    wrapper->finishCallback = [rowPtr = &row](UIAffectorsWrapper* done) {
        std::erase(rowPtr->affectors, done);
    };
    return wrapper;
}

void PeriodicEventHospitalPopup::_stopAnimations(StateInfo& row) {
    // Destroying a wrapper may run code that edits the list, so it is emptied first.
    std::vector<UIAffectorsWrapper*> running = std::move(row.affectors);
    row.affectors.clear();
    for (UIAffectorsWrapper* wrapper : running)
        UIAffectorsWrapper::destroy(wrapper);
}

void PeriodicEventHospitalPopup::_updateUnitState(StateInfo& row) {
    if (row.minusButton)
        row.minusButton->setVisible(row.points > 0);
    if (row.points != row.shownPoints && row.healBar) {
        _stopAnimations(row);
        const int32_t target = std::clamp(_healthAfter(row), 0, 100);
        if (UIAffectorsWrapper* wrapper = _track(row, row.healBar))
            wrapper->addAffector(new ProgressBarUIAffector(unsigned(target), 1, 0.0f, 0.3f));
        else
            row.healBar->getProp<UIPBar>()->setValue(float(target));
    }
    row.shownPoints = row.points;
}

void PeriodicEventHospitalPopup::_submit(bool force) {
    if (!force && mPoints > 0 && std::any_of(mStates.begin(), mStates.end(), [this](const auto& row) {
            return _healthAfter(*row) < 100;
        })) {
        const auto alive = getLivenessToken();
        YesNoDialog::DialogButton buttons[] = {{3, "IDS_COMMON_BUTTON_NO"}, {0, "IDS_COMMON_BUTTON_YES"}};
        buttons[1].onClickPlain = [alive, this] {
            if (!alive.expired())
                _submit(true);
        };
        YesNoDialog::PopupParam param(0, "IDS_COMMON_ATTENTION", textsOf(mIsHospital).unusedPoints, buttons,
                                      2, false, false);
        YesNoDialog::PopupParam* pointer = &param;
        PopupPage::show(YesNoDialog::getPageName(), Params(pointer), nullptr);
        return;
    }
    PeriodicEvent* event = PeriodicEvent::get();
    std::vector<api::Treatment> treatments;
    for (const auto& row : mStates)
        if (row->points > 0)
            treatments.push_back({row->uid, uint32_t(row->points)});
    if (!event || !event->canMoveToAndUseTreatment(unsigned(mCellIndex), treatments))
        return;
    event->moveToAndUseTreatment(unsigned(mCellIndex), treatments);
    tools::setSuccess(this);
    bool animated = false;
    for (const auto& row : mStates)
        if (row->points > 0)
            animated = _animateHeal(*row) || animated;
    tolmar_fmod::playEvent(kHealSound);
    if (!animated) {
        close();
        return;
    }
    const auto alive = getLivenessToken();
    mCloseTimer = VantorTimer::create(
        [alive, this] {
            if (!alive.expired())
                close();
        },
        false, "PeriodicEventHospitalPopup", kCloseDelay);
    for (UIElement* button : mButtons)
        button->setDisabled(true, true);
    addForceInputEventElement("Skin.Paper.Close");
    addForceInputEventElement("ScreenBtn");
}

bool PeriodicEventHospitalPopup::_animateHeal(StateInfo& row) {
    const float health = float(std::clamp(_healthAfter(row), 0, 100));
    UIElement* scroller = getRoot()->getChildByPath("Skin.Paper.Scroller");
    const bool inView =
        scroller && row.card && overlaps(row.card->getScreenRect(), scroller->getScreenRect());
    if (!inView) {
        if (row.bar)
            row.bar->getProp<UIPBar>()->setValue(health);
        return false;
    }
    _stopAnimations(row);
    if (row.healBar)
        row.healBar->getProp<UIPBar>()->setValue(health);
    if (row.bar) {
        if (UIAffectorsWrapper* wrapper = _track(row, row.bar))
            wrapper->addAffector(new ProgressBarUIAffector(unsigned(health), 1, 0.2f, 0.9f));
        else
            row.bar->getProp<UIPBar>()->setValue(health);
    }
    if (row.minusButton)
        row.minusButton->setVisible(false);
    if (UIAffectorsWrapper* glow = _track(row, row.card->getChild("Glow")))
        glow->addAffector(new AlphaUIAffector(false, false, 0, 0.2f, 3.4f, 0.5f, 0.0f));
    for (int i = 0; i < kParticlesPerCard; ++i)
        _emitParticle(row);
    return true;
}

void PeriodicEventHospitalPopup::_emitParticle(StateInfo& row) {
    const float angle = math::random() * 3.14159f * 2.0f;
    const float scale = 0.7f + 0.3f * math::random();
    const float radius = 10.0f + 40.0f * math::random();
    const float inner = 2.0f + 8.0f * math::random();
    const float rise = 40.0f + 40.0f * math::random();
    UIElement* particle =
        ui_lib::image::create("particle_heal", {std::cos(angle) * radius, std::sin(angle) * radius}, scale);
    particle->getProp<UIPImage>()->setAdditive(true);
    particle->setZOrder(4);
    particle->setAlpha(0.0f, false);
    row.card->addChild(particle);
    UIAffectorsWrapper* wrapper = _track(row, particle);
    // Without a free wrapper the particle is left out.
    if (!wrapper) {
        particle->setVisible(false);
        return;
    }
    const glm::vec2 gathered{std::cos(angle) * inner, std::sin(angle) * inner};
    wrapper->addAffector(new AlphaUIAffector(false, false, 0, 0.2f, 0.7f, 0.0f, 1.0f));
    wrapper->addAffector(new AlphaUIAffector(false, false, 0, 1.5f, 5.0f, 1.0f, 0.0f));
    wrapper->addAffector(new ScaleUIAffector(false, 0, false, 0.2f, 3.7f, scale, scale - 0.3f));
    wrapper->addAffector(new PositionUIAffector(gathered - particle->getPos(), false, 2, 0.2f, 1.1f));
    wrapper->addAffector(new PositionUIAffector(glm::vec2(0.0f, -rise) - gathered, false, 1, 0.9f, 4.4f));
}

void PeriodicEventHospitalPopup::_onClose() {
    mButtons.clear();
    for (const auto& row : mStates)
        _stopAnimations(*row);
    mStates.clear();
    mCloseTimer.reset();
    PopupPage::_onClose();
}

} // namespace periodic_event::ui
