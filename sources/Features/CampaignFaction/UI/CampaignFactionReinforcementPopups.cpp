#include "sources/Features/CampaignFaction/UI/CampaignFactionReinforcementPopups.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <utility>

namespace campaign_faction::ui {

namespace {

using Align = UIElement::Align;
using Reinforcements = api::CampaignFactionReinforcements;
using Filter = CampaignFactionRentedReinforcementsPopup::Filter;
using gameAPI::Unit;

constexpr float kCardScale = 0.36f;

UIElement* add(UIElement* parent, UIElement* child) {
    parent->addChild(child);
    return child;
}

} // namespace

void registerReinforcementPopups() {
    static PopupCreator<CampaignFactionRentedReinforcementsPopup> campaignFactionRentedReinforcementsPopup{
        CampaignFactionRentedReinforcementsPopup::getPageName()};
    static PopupCreator<CampaignFactionReinforcementInfoPopup> campaignFactionReinforcementInfoPopup{
        CampaignFactionReinforcementInfoPopup::getPageName()};
}

// ---- Rented reinforcements

CampaignFactionRentedReinforcementsPopup::~CampaignFactionRentedReinforcementsPopup() {
    mCardTimers.clear();
}

void CampaignFactionRentedReinforcementsPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({752.0f, 569.0f});
    ui_tools::clearParents();
    paper->addChild(ui_lib::header::create(paper, "IDS_PERIODIC_EVENT_ARMY_TITLE"));
    paper->addChild(ui_lib::scroller::createVertical("Scroller", {715.0f, 439.0f}, {0.0f, 25.0f}));

    UIPButton::createGroup(kTabsGroup);
    const auto tab = [this](Filter filter) {
        return [alive = getLivenessToken(), this, filter] {
            if (!alive.expired())
                _updateCards(filter);
        };
    };
    UIElement* all = add(
        paper, ui_lib::button::createTabWithText("IDS_COMMON_ALL", tab(Filter::All), kTabsGroup, -120.0f));
    all->getProp<UIPButton>()->setSelected(true);
    const std::pair<const char*, Filter> factionTabs[] = {{"icon_unit_faction_ussr", Filter::Ussr},
                                                          {"icon_unit_faction_usa", Filter::America},
                                                          {"icon_unit_faction_uk", Filter::UnitedKingdom},
                                                          {"icon_unit_faction_ger", Filter::Germany}};
    float x = -43.0f;
    for (const auto& [icon, filter] : factionTabs) {
        add(paper, ui_lib::button::createTabWithIcon(icon, tab(filter), kTabsGroup, x));
        x += 77.0f;
    }
    _updateCards(Filter::All);
    regEvent<game_event::Id::ReinforcementRentEnded>([this](int) { _updateCards(mFilter); });
}

bool CampaignFactionRentedReinforcementsPopup::_compareCards(const Reinforcement* a, const Reinforcement* b,
                                                             std::map<uint32_t, uint32_t>& powers) {
    const auto power = [&powers](const Reinforcement* r) {
        const auto [it, added] = powers.try_emplace(r->getUid(), 0u);
        if (added)
            it->second = r->getUnit().getPower(0, Unit::Tier::Num);
        return it->second;
    };
    const uint32_t powerA = power(a);
    const uint32_t powerB = power(b);
    if (powerA != powerB)
        return powerA > powerB;
    const Unit::Name nameA = a->getName();
    const Unit::Name nameB = b->getName();
    if (Unit::getTypeByName(nameA) != Unit::getTypeByName(nameB))
        return int(Unit::getTypeByName(nameA)) < int(Unit::getTypeByName(nameB));
    if (Unit::getMaxTier(nameA) != Unit::getMaxTier(nameB))
        return int(Unit::getMaxTier(nameA)) > int(Unit::getMaxTier(nameB));
    return int(nameA) > int(nameB);
}

void CampaignFactionRentedReinforcementsPopup::_updateCards(Filter filter) {
    const Filter old = mFilter;
    mFilter = filter;
    UIElement* list = getRoot() ? getRoot()->getChildByPath("Skin.Paper.Scroller") : nullptr;
    if (!list)
        return;
    UIPScroller* scroller = list->getProp<UIPScroller>();
    const int percent = old == filter ? scroller->getScrollPercent() : 0;
    scroller->clear(true);
    mCardTimers.clear();

    const Unit::Faction wanted = units_logic::ui::lib::getFilterParams(filter).first;
    int count = 0;
    for (uint32_t slot = 0; slot < 4; ++slot) {
        const Reinforcements* reinforcements = Reinforcements::get(slot);
        if (!reinforcements)
            continue;
        Reinforcements::List rented = reinforcements->getRentedReinforcements();
        rented.erase(std::remove_if(rented.begin(), rented.end(),
                                    [wanted](const Reinforcement* r) {
                                        return wanted != Unit::Faction::Num &&
                                               Unit::getFactionByName(r->getName()) != wanted;
                                    }),
                     rented.end());
        std::map<uint32_t, uint32_t> powers;
        std::sort(rented.begin(), rented.end(), [&powers](const Reinforcement* a, const Reinforcement* b) {
            return _compareCards(a, b, powers);
        });
        for (const Reinforcement* reinforcement : rented) {
            UIElement* card = _createCard(*reinforcement, slot);
            card->setPos({kFirstCard.x + kCardStep.x * float(count % kColumns),
                          kFirstCard.y + kCardStep.y * float(count / kColumns)});
            card->setAlignAndAnchor(Align::TopLeft, Align::TopCenter);
            scroller->addElement(card);
            ++count;
        }
    }
    const int rows = (count + kColumns - 1) / kColumns;
    UIElement* spacer = ui_lib::empty::create(
        "Spacer", glm::vec2(1.0f), {kFirstCard.x, kFirstCard.y + kCardStep.y * float(std::max(rows, 1))});
    spacer->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    scroller->addElement(spacer);
    scroller->updateContent();
    scroller->setScrollPercent(percent);
}

UIElement* CampaignFactionRentedReinforcementsPopup::_createCard(const Reinforcement& reinforcement,
                                                                 uint32_t slot) {
    UIElement* card = units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(&reinforcement.getUnit()),
                                                 true, kCardScale, glm::vec2(0.0f));
    UIElement* holder =
        ui_lib::empty::create(String("%u", reinforcement.getUid()).data(), card->getSize(), glm::vec2(0.0f));
    holder->addChild(card);
    card->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    // A copy: the next reload of the reinforcements frees the record.
    holder->getProp<UIPButton>()->setClickCallback(
        [info = ReinforcementInfoParam{reinforcement.getEquippedUnit(), reinforcement.getName()}] {
            _openInfo(info);
        });

    // Below the card, on the paper: the countdown is wider than the card's
    // face and would run over its picture and past its edges.
    UIElement* time =
        add(holder, ui_lib::empty::create("Time", glm::vec2(10.0f), {0.0f, card->getSize().y + 14.0f}));
    time->setAlignAndAnchor(Align::TopCenter, Align::Center);
    time->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    time->getProp<UIPLayout>()->setFitToContent(true);
    add(time, ui_lib::image::create("icon_time", glm::vec2(0.0f), 0.8f));
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    style.color = 0xFF282014u;
    UIElement* text =
        add(time, ui_lib::text::create("Text", "", {200.0f, -1.0f}, style, glm::vec2(0.0f), false));
    add(time, ui_lib::empty::create(glm::vec2(5.0f), glm::vec2(0.0f)));
    // Looked up again on every tick: a reload replaces the records.
    auto refresh = [text, slot, name = reinforcement.getName()] { refreshCardTime(text, slot, name); };
    refresh();
    lib::addSecondTimer(mCardTimers, refresh);
    return holder;
}

void CampaignFactionRentedReinforcementsPopup::refreshCardTime(UIElement* text, uint32_t slot,
                                                               Unit::Name name) {
    const Reinforcements* reinforcements = Reinforcements::get(slot);
    const Reinforcement* rented = reinforcements ? reinforcements->getRentedReinforcement(name) : nullptr;
    if (!rented)
        return;
    const int64_t left = std::max<int64_t>(rented->getRentEnd() - api_tools::getServerTime(), 0);
    text->getProp<UIPText>()->setText(ui_tools::timeToShortString(left, false).data());
}

void CampaignFactionRentedReinforcementsPopup::_openInfo(const ReinforcementInfoParam& info) {
    PopupPage::show(CampaignFactionReinforcementInfoPopup::getPageName(), Params(info), nullptr);
}

// ---- Reinforcement info

bool CampaignFactionReinforcementInfoPopup::_validateCreationParam(Params& params) {
    if (!params.holds<ReinforcementInfoParam>())
        return false;
    mReinforcement = params.getValue<ReinforcementInfoParam>();
    regEvent<game_event::Id::ReinforcementsRented>([this] { closeImmediately(); });
    regEvent<game_event::Id::ReinforcementRentEnded>([this](int name) {
        if (name == int(mReinforcement.name))
            closeImmediately();
    });
    Params unit(static_cast<const gameAPI::EquippedUnit*>(&mReinforcement.unit));
    return UnitInfoPopup::_validateCreationParam(unit);
}

} // namespace campaign_faction::ui
