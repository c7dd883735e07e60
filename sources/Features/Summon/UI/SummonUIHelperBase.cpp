#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Summon/SummonFree.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

// The name the reports give the card effect queue.
constexpr int VARY_SUMMON_CARD_EFFECT_QUEUE = SummonUIHelperBase::kCardEffectQueue;

namespace summon_ui {

constexpr size_t kKinds = static_cast<size_t>(SummonUIHelperBase::FeatureType::Num);

struct Registry {
    std::array<SummonUIHelperBase::Factory, kKinds> factories;
    std::array<SummonUIHelperBase*, kKinds> helpers{};
    // The summon pages on screen, the newest last: it is the listener.
    std::vector<SummonUIHelperBase::Listener*> listeners;
    int queueUsers = 0;
};

Registry& registry() {
    static Registry state;
    return state;
}

constexpr gameAPI::Feature::Type kGameTypes[kKinds] = {
    gameAPI::Feature::Type::UnitsLogic,      gameAPI::Feature::Type::EquipLogic,
    gameAPI::Feature::Type::MedalLogic,      gameAPI::Feature::Type::ResourcesLogic,
    gameAPI::Feature::Type::CommandersLogic, gameAPI::Feature::Type::ScientistsLogic,
};

const ui_lib::text::Info& titleTextStyle() {
    static const ui_lib::text::Info style = [] {
        ui_lib::text::Info info = itemTextStyle();
        info.font = Font::Name::B52;
        info.size = Font::Size::S22;
        return info;
    }();
    return style;
}

std::string iconOf(gameAPI::resource::Type type) {
    return std::string("icon_") + gameAPI::resource::typeToString(type);
}

void attach(UIElement* parent, UIElement* child) {
    if (parent && child)
        parent->addChild(child);
}

// A countdown text: the value of `source` as a short time, through `key`
// when one is given.
UIElement* countdown(const char* name, std::function<unsigned int()> source, const char* key,
                     const glm::vec2& area, const glm::vec2& pos) {
    UIElement* text = ui_lib::text::create(name, "", area, itemTextStyle(), pos, true);
    std::string templateKey = key ? key : "";
    text->getProp<UIPTimer>()->start(std::move(source), [templateKey](UIElement* element,
                                                                      unsigned int seconds) {
        const std::string time = ui_tools::timeToShortString(seconds, false).data();
        if (templateKey.empty())
            ui_tools::changeText(element, time.c_str());
        else
            ui_tools::changeText(
                element,
                ui_tools::localizeWithParams(templateKey.c_str(), {summon_ui::param("&time", time)}).c_str());
    });
    return text;
}

} // namespace summon_ui

SummonUIHelperBase::~SummonUIHelperBase() {
    _pauseCardEffects(false);
    // A kind that deletes its own singleton leaves no dangling entry.
    for (SummonUIHelperBase*& helper : summon_ui::registry().helpers)
        if (helper == this)
            helper = nullptr;
}

// ---- Helpers of the kinds

void SummonUIHelperBase::setFactory(FeatureType type, Factory factory) {
    if (!VANTOR_CHECK_ENUM(FeatureType, type, FeatureType::Num))
        return;
    summon_ui::registry().factories[static_cast<size_t>(type)] = std::move(factory);
}

SummonUIHelperBase* SummonUIHelperBase::getHelper(FeatureType type) {
    if (!VANTOR_CHECK_ENUM(FeatureType, type, FeatureType::Num))
        return nullptr;
    summon_ui::Registry& state = summon_ui::registry();
    const size_t index = static_cast<size_t>(type);
    // Each look-up goes through the kind's factory, which hands out its one
    // helper and brings what the kind reads up to date: the logic it reads
    // may have been made again with the owner's next enter.
    if (state.factories[index])
        state.helpers[index] = state.factories[index]();
    return state.helpers[index];
}

void SummonUIHelperBase::releaseHelper(FeatureType type) {
    if (!VANTOR_CHECK_ENUM(FeatureType, type, FeatureType::Num))
        return;
    SummonUIHelperBase*& helper = summon_ui::registry().helpers[static_cast<size_t>(type)];
    delete helper;
    helper = nullptr;
}

SummonUIHelperBase::FeatureType SummonUIHelperBase::toFeatureType(gameAPI::Feature::Type type) {
    for (size_t i = 0; i < summon_ui::kKinds; ++i)
        if (summon_ui::kGameTypes[i] == type)
            return static_cast<FeatureType>(i);
    return FeatureType::Num;
}

gameAPI::Feature::Type SummonUIHelperBase::toGameFeatureType(FeatureType type) {
    const size_t index = static_cast<size_t>(type);
    return index < summon_ui::kKinds ? summon_ui::kGameTypes[index] : gameAPI::Feature::Type::Num;
}

void SummonUIHelperBase::setListener(Listener* listener) {
    if (!listener)
        return;
    std::vector<Listener*>& listeners = summon_ui::registry().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    listeners.push_back(listener);
}

void SummonUIHelperBase::resetListener() {
    summon_ui::Registry& state = summon_ui::registry();
    state.listeners.clear();
    // A result never stays frozen behind a page that is gone.
    for (SummonUIHelperBase* helper : state.helpers)
        if (helper)
            helper->_pauseCardEffects(false);
}

void SummonUIHelperBase::clearListener(Listener* listener) {
    summon_ui::Registry& state = summon_ui::registry();
    const bool current = !state.listeners.empty() && state.listeners.back() == listener;
    state.listeners.erase(std::remove(state.listeners.begin(), state.listeners.end(), listener),
                          state.listeners.end());
    if (!current)
        return;
    for (SummonUIHelperBase* helper : state.helpers)
        if (helper)
            helper->_pauseCardEffects(false);
}

SummonUIHelperBase::Listener* SummonUIHelperBase::getListener() {
    const std::vector<Listener*>& listeners = summon_ui::registry().listeners;
    return listeners.empty() ? nullptr : listeners.back();
}

void SummonUIHelperBase::acquireCardEffectQueue(unsigned capacity) {
    int& users = summon_ui::registry().queueUsers;
    if (users++ > 0)
        return;
    if (!TOLMAR_SOFT_ASSERT(!vary::hasQueue(VARY_SUMMON_CARD_EFFECT_QUEUE)))
        return;
    vary::createQueue(kCardEffectQueue,
                      {static_cast<int>(capacity), 0.01f, 0.05f, "VARY_UI_EFFECTS_ADD_QUEUE"});
}

void SummonUIHelperBase::releaseCardEffectQueue() {
    int& users = summon_ui::registry().queueUsers;
    if (users <= 0)
        return;
    if (--users > 0)
        return;
    // The card flips run in the queue: they end before it goes.
    ui_effects::stop(kEffectsLabel, "");
    vary::removeQueue(kCardEffectQueue);
}

int SummonUIHelperBase::getCardEffectQueueUsers() {
    return summon_ui::registry().queueUsers;
}

void SummonUIHelperBase::closeResult() {
    if (Listener* listener = getListener())
        listener->closeResult();
}

void SummonUIHelperBase::refresh() {
    if (Listener* listener = getListener())
        listener->refresh();
}

// ---- Defaults of the kind's slots

bool SummonUIHelperBase::isSummonTypeAvailable(SummonType type) {
    switch (type) {
    case SummonType::Common:
    case SummonType::Faction:
        return true;
    case SummonType::SpecialOffer:
        return _getSpecialOffer().isActive();
    default:
        return false;
    }
}

UIElement* SummonUIHelperBase::createHeaderPanel() {
    return ui_lib::empty::create("HeaderPanel", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f));
}

void SummonUIHelperBase::_recreateHeader(UIElement* parent, bool) {
    if (!parent)
        return;
    if (UIElement* old = parent->getChild("HeaderPanel"))
        old->destroy();
    summon_ui::attach(parent, createHeaderPanel());
}

gameAPI::Resources SummonUIHelperBase::_getPriceResources() {
    return gameAPI::Resources{{gameAPI::resource::Type::Gold, 0}};
}

gameAPI::SummonSpecialOffer& SummonUIHelperBase::_getSpecialOffer() {
    // Never initialised, hence never active.
    static gameAPI::SummonSpecialOffer none;
    return none;
}

// ---- The summons of one summon logic

gameAPI::BaseSummonLogic::Callback SummonUIHelperBase::_whileAlive(
    std::function<void(const gameAPI::BaseSummonLogic::ResultInfo&)> onResult) const {
    return [alive = std::weak_ptr<const int>(mAlive),
            onResult = std::move(onResult)](const gameAPI::BaseSummonLogic::ResultInfo& info) {
        if (!alive.expired())
            onResult(info);
    };
}

uint32_t SummonUIHelperBase::_freeSummonCountOf(gameAPI::BaseSummonLogic* logic) {
    return logic ? logic->getSummonFree().getAvailableCount() : 0;
}

uint32_t SummonUIHelperBase::_checkFreeSummonOf(gameAPI::BaseSummonLogic* logic) {
    return logic ? logic->checkFreeSummon(1) : kCheckNotAvailable;
}

void SummonUIHelperBase::_freeSummonOf(gameAPI::BaseSummonLogic* logic,
                                       gameAPI::BaseSummonLogic::Callback callback) {
    if (logic && logic->checkFreeSummon(1) == 0)
        logic->summonFree(std::move(callback));
    _setLastPayment(kNoRepeat);
}

uint32_t SummonUIHelperBase::_checkSummonByPointsOf(gameAPI::BaseSummonLogic* logic) {
    return logic ? logic->checkSummonByPoints() : kCheckNotAvailable;
}

void SummonUIHelperBase::_pointsSummonOf(gameAPI::BaseSummonLogic* logic,
                                         gameAPI::BaseSummonLogic::Callback callback) {
    if (logic && logic->checkSummonByPoints() == 0)
        logic->summonByPoints(std::move(callback));
}

gameAPI::SummonSpecialOffer& SummonUIHelperBase::_specialOfferOf(gameAPI::BaseSummonLogic* logic) {
    return logic ? logic->getSpecialOffer() : SummonUIHelperBase::_getSpecialOffer();
}

uint32_t SummonUIHelperBase::_checkSpecialOfferSummonOf(gameAPI::BaseSummonLogic* logic) {
    return logic ? logic->checkSpecialOfferSummon() : kCheckNotAvailable;
}

void SummonUIHelperBase::_specialOfferSummonOf(gameAPI::BaseSummonLogic* logic,
                                               gameAPI::BaseSummonLogic::Callback callback) {
    if (logic && logic->checkSpecialOfferSummon() == 0)
        logic->summonSpecialOffer(std::move(callback));
}

gameAPI::resource::Type SummonUIHelperBase::_getPriceResource(SummonType type) {
    if (type == SummonType::SpecialOffer) {
        const gameAPI::Resources price = _getSpecialOffer().getPrice();
        if (price.size() > 0)
            return price.at(0).type;
    }
    return gameAPI::resource::Type::Num;
}

const char* SummonUIHelperBase::_getTitle(SummonType type) {
    switch (type) {
    case SummonType::Common:
        return "IDS_EQUIPS_SUMMON_COMMON_SUMMON";
    case SummonType::Faction:
        return "IDS_EQUIPS_SUMMON_FACTION_SUMMON";
    case SummonType::SpecialOffer:
        return "IDS_EQUIPS_SUMMON_OFFER_SUMMON";
    default:
        return "ERROR";
    }
}

std::function<UIElement*()> SummonUIHelperBase::_getInfoFactory(SummonType type) const {
    auto* self = const_cast<SummonUIHelperBase*>(this);
    return [self, type]() {
        UIElement* info = ui_lib::empty::create("Info", glm::vec2(310.0f, 0.0f), glm::vec2(0.0f));
        float height = 0.0f;
        for (const auto& [row, gap] : self->_getInfoContent(type)) {
            if (!row)
                continue;
            row->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
            row->setPos(glm::vec2(5.0f, height), true);
            info->addChild(row);
            height += row->getSize().y + gap;
        }
        info->setSize(glm::vec2(310.0f, height));
        return info;
    };
}

// ---- Items

UIElement* SummonUIHelperBase::createItem(SummonType type, bool allowFree) {
    UIElement* item = ui_lib::empty::create("Item", glm::vec2(340.0f, 520.0f), glm::vec2(0.0f));
    const bool offer = type == SummonType::SpecialOffer;
    if (offer) {
        UIElement* glow =
            ui_lib::glow::create(glm::vec2(800.0f, 1000.0f), glm::vec2(0.0f, -136.0f), 0xffff9c00u, 1.0f);
        glow->setZOrder(-1);
        item->addChild(glow);
    }
    summon_ui::attach(item, ui_lib::text_area::createTinted(glm::vec2(340.0f, 520.0f), glm::vec2(0.0f),
                                                            offer ? 0xffffcc00u : 0xff000000u,
                                                            offer ? 1.0f : 0.2f));
    UIElement* info = ui_lib::image::create("InfoBtn", "button_info", glm::vec2(-138.0f, -228.0f));
    // The square is small: its touch reaches a little around it.
    if (info)
        info->getProp<UIPHint>()->setContent(_getInfoFactory(type), UIPHint::Below, glm::vec2(0.0f),
                                             glm::vec2(18.0f));
    summon_ui::attach(item, info);

    const gameAPI::Feature::Type gameType = toGameFeatureType(getFeatureType());
    if (type == SummonType::Common && gameAPI::SummonFree::isOn(gameType)) {
        // Ends 13 in from the item's right edge, as the info button starts from its left: centred
        // there, it would reach into the next item.
        UIElement* panel = ui_lib::line::create("Panel", glm::vec2(240.0f, 30.0f), glm::vec2(157.0f, -228.0f),
                                                0xff000000u, 0.3f);
        panel->setAnchor(UIElement::Anchor::CenterRight);
        item->addChild(panel);
        UIElement* time =
            summon_ui::countdown("FreeTime", _getFreeSummonTimeCallback(), "IDS_UNITS_SUMMON_FREE_LEFT_TIME",
                                 glm::vec2(240.0f, 30.0f), glm::vec2(157.0f, -228.0f));
        time->setAnchor(UIElement::Anchor::CenterRight);
        item->addChild(time);
    }
    if (type == SummonType::Faction) {
        UIElement* faction =
            ui_lib::empty::create("Faction", glm::vec2(100.0f, 100.0f), glm::vec2(162.0f, -228.0f));
        faction->addChild(summon_ui::countdown("Time", _getChangeFactionTimeCallback(), nullptr,
                                               glm::vec2(100.0f, 30.0f), glm::vec2(0.0f)));
        // Just past the end of the time's box.
        UIElement* refresh = ui_lib::image::create("btn_refresh", "btn_refresh", glm::vec2(65.0f, 0.0f));
        refresh->setSize(glm::vec2(22.0f, 23.0f));
        UIPButton* button = refresh->getProp<UIPButton>();
        button->setClickCallback([] { PopupPage::show("ChangeFactionForSummonPopup", nullptr); });
        button->setTouchPadding(glm::vec2(20.0f));
        faction->addChild(refresh);
        item->addChild(faction);
    }
    summon_ui::attach(item, ui_lib::wreath::create(glm::vec2(0.0f, -133.0f), 0xffffffffu, false, 0, 1.0f));
    if (const int level = _getLevel(); level >= 0) {
        summon_ui::attach(item,
                          ui_lib::image::create("LevelBack", "summon_level_back", glm::vec2(0.0f, -36.0f)));
        summon_ui::attach(
            item, ui_lib::text::createLocalized("Level", "IDS_IDLE_QUESTS_MAIN_LEVEL",
                                                {summon_ui::param("&level", std::to_string(level + 1))},
                                                glm::vec2(200.0f, 30.0f), summon_ui::itemTextStyle(),
                                                glm::vec2(0.0f, -36.0f), true));
    }
    std::string badge = _getBadgeName(type == SummonType::Faction ? SummonType::Common : type);
    if (type == SummonType::Faction)
        badge = std::string("badge_") + gameAPI::Unit::factionToString(_getCurrentFaction());
    summon_ui::attach(item, ui_lib::image::create("Badge", badge.c_str(), glm::vec2(0.0f, -133.0f), 0.9f));
    summon_ui::attach(item, ui_lib::text::createLocalized("Title", _getTitle(type), glm::vec2(320.0f, 40.0f),
                                                          summon_ui::titleTextStyle(),
                                                          glm::vec2(0.0f, -10.0f), true));
    if (offer)
        _fillSpecialOfferItem(item);
    else if (type == SummonType::Common || type == SummonType::Faction)
        _fillCommonOrFactionItem(item, type, allowFree);
    return item;
}

void SummonUIHelperBase::_fillCommonOrFactionItem(UIElement* item, SummonType type, bool allowFree) {
    const ui_lib::text::Info& style = summon_ui::itemTextStyle();
    item->addChild(ui_lib::text::createLocalized("Num1", "IDS_UNITS_SUMMON_NUM_1", glm::vec2(300.0f, 30.0f),
                                                 style, glm::vec2(0.0f, 30.0f), true));
    // Midway between the faces of the pack buttons at 109 and 197.
    item->addChild(ui_lib::text::createLocalized(
        "NumX", "IDS_UNITS_SUMMON_NUM_X",
        {summon_ui::param("&value", std::to_string(_getPackCount(type, PackSize::Ten)))},
        glm::vec2(300.0f, 30.0f), style, glm::vec2(0.0f, 153.0f), true));
    // One item's price in the kind's resource, and for common summons in gold.
    UIElement* row = ui_lib::empty::create("PriceRow", glm::vec2(300.0f, 30.0f), glm::vec2(0.0f, 62.0f));
    const gameAPI::Resources own = _getPrice(type, PackSize::One, true);
    if (own.size() > 0) {
        row->addChild(ui_lib::image::create("Icon", summon_ui::iconOf(own.at(0).type).c_str(),
                                            glm::vec2(-90.0f, 0.0f), 0.4f));
        row->addChild(ui_lib::text::create("Amount", std::to_string(own.at(0).amount).c_str(),
                                           glm::vec2(80.0f, 30.0f), style, glm::vec2(-45.0f, 0.0f), true));
    }
    if (type == SummonType::Common) {
        row->addChild(ui_lib::text::createLocalized("Or", "IDS_COMMON_OR", glm::vec2(60.0f, 30.0f), style,
                                                    glm::vec2(0.0f, 0.0f), true));
        const gameAPI::Resources gold = _getPrice(SummonType::Common, PackSize::One, false);
        if (gold.size() > 0) {
            row->addChild(ui_lib::image::create("GoldIcon", summon_ui::iconOf(gold.at(0).type).c_str(),
                                                glm::vec2(45.0f, 0.0f), 0.4f));
            row->addChild(ui_lib::text::create("GoldAmount", std::to_string(gold.at(0).amount).c_str(),
                                               glm::vec2(80.0f, 30.0f), style, glm::vec2(90.0f, 0.0f), true));
        }
    }
    item->addChild(row);

    bool& freeMode = mFreeMode[static_cast<size_t>(type)];
    freeMode = allowFree;
    if (getFeatureType() == FeatureType::Units)
        freeMode = allowFree && _checkFreeSummon() == 0;
    if (type == SummonType::Common && freeMode && _getFreeSummonCount() > 0)
        item->addChild(_createFreeButton("FreeBtn", glm::vec2(0.0f, 109.0f)));
    else
        item->addChild(_createBuyButton(type, PackSize::One, glm::vec2(0.0f, 109.0f)));
    item->addChild(_createBuyButton(type, PackSize::Ten, glm::vec2(0.0f, 197.0f)));
}

void SummonUIHelperBase::_fillSpecialOfferItem(UIElement* item) {
    gameAPI::SummonSpecialOffer& offer = _getSpecialOffer();
    const ui_lib::text::Info& style = summon_ui::itemTextStyle();
    item->addChild(
        ui_lib::text::createLocalized("NumX", "IDS_UNITS_SUMMON_NUM_X",
                                      {summon_ui::param("&value", std::to_string(offer.getEntityCount()))},
                                      glm::vec2(300.0f, 30.0f), style, glm::vec2(0.0f, 30.0f), true));
    UIElement* banner = ui_lib::image::create("Profit", "profit_banner", glm::vec2(120.0f, -60.0f));
    banner->addChild(
        ui_lib::text::createLocalized("Text", "IDS_ACTIVITY_EVENT_PASS_DISCONT",
                                      {summon_ui::param("&value", std::to_string(offer.getDiscount()))},
                                      glm::vec2(120.0f, 30.0f), style, glm::vec2(0.0f), true));
    item->addChild(banner);
    const gameAPI::Resources oldPrice = offer.getOldPrice();
    UIElement* old = ui_lib::empty::create("OldPrice", glm::vec2(120.0f, 30.0f), glm::vec2(0.0f, 70.0f));
    if (oldPrice.size() > 0) {
        old->addChild(ui_lib::image::create("Icon", summon_ui::iconOf(oldPrice.at(0).type).c_str(),
                                            glm::vec2(-30.0f, 0.0f), 0.4f));
        old->addChild(ui_lib::text::create("Amount", std::to_string(oldPrice.at(0).amount).c_str(),
                                           glm::vec2(80.0f, 30.0f), style, glm::vec2(20.0f, 0.0f), true));
    }
    old->setAlpha(0.7f, true);
    UIElement* cross = ui_lib::image::create("Cross", "offer_cross", glm::vec2(0.0f));
    cross->setSize(glm::vec2(old->getSize().x + 10.0f, cross->getSize().y));
    old->addChild(cross);
    item->addChild(old);
    UIElement* clock = ui_lib::image::create("Clock", "icon_clock_red", glm::vec2(-60.0f, 150.0f));
    item->addChild(clock);
    item->addChild(summon_ui::countdown(
        "OfferTime", [&offer] { return offer.getTimeLeft(); }, nullptr, glm::vec2(120.0f, 30.0f),
        glm::vec2(10.0f, 150.0f)));
    item->addChild(_createBuyButton(SummonType::SpecialOffer, PackSize::One, glm::vec2(0.0f, 197.0f)));
}

gameAPI::Resources SummonUIHelperBase::_getShownPrice(SummonType type, PackSize pack, bool& enabled) {
    switch (type) {
    case SummonType::SpecialOffer: {
        const uint32_t code = _checkSpecialOfferSummon();
        enabled = code == 0 || code == 1;
        const gameAPI::Resources price = _getSpecialOffer().getPrice();
        const gameAPI::resource::Type resource = _getPriceResource(SummonType::SpecialOffer);
        // No offer on sale: nothing to show.
        if (price.size() == 0 || resource >= gameAPI::resource::Type::Num)
            return {};
        return gameAPI::Resources{{resource, price.at(0).amount}};
    }
    case SummonType::Faction:
        enabled = _checkSummon(SummonType::Faction, pack, false) == 0;
        return _getPrice(SummonType::Faction, pack, false);
    default: {
        const uint32_t code = _checkSummon(type, pack, true);
        if (code == 1) {
            const uint32_t gold = _checkSummon(type, pack, false);
            enabled = gold == 0 || gold == 1;
            return _getPrice(type, pack, false);
        }
        enabled = code == 0;
        return _getPrice(type, pack, true);
    }
    }
}

UIElement* SummonUIHelperBase::_createBuyButton(SummonType type, PackSize pack, const glm::vec2& pos) {
    char name[32];
    std::snprintf(name, sizeof(name), "Btn_%d_%d", static_cast<int>(pack),
                  static_cast<int>(toGameFeatureType(getFeatureType())));
    UIElement* button = ui_lib::button::create(
        name, ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
        [this, type, pack] { _onSummonButton(type, pack); }, pos);
    bool enabled = false;
    const gameAPI::Resources price = _getShownPrice(type, pack, enabled);
    if (price.size() > 0 && price.at(0).type < gameAPI::resource::Type::Num)
        ui_lib::button::setIconAndValue(summon_ui::iconOf(price.at(0).type).c_str(),
                                        static_cast<long long>(price.at(0).amount), button);
    // A refused summon stays tappable: its tap tells why.
    button->setSaturation(enabled ? 1.0f : 0.0f, true);
    const uint32_t possibility =
        type == SummonType::SpecialOffer ? UIPNotification::kNoPossibility : _getPackPossibility(type, pack);
    if (possibility < UIPNotification::kNoPossibility)
        button->addChild(UIPNotification::createForPossibility(possibility, glm::vec2(98.0f, -25.0f), 0.6f));
    return button;
}

UIElement* SummonUIHelperBase::_createFreeButton(const char* name, const glm::vec2& pos) {
    UIElement* button = ui_lib::button::create(
        name, ui_lib::button::Type::Normal, ui_lib::button::Color::Color2,
        [this] { _onSummonButton(SummonType::Common, PackSize::One); }, pos);
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    if (getFeatureType() == FeatureType::Units && ads && ads->getSummonUnitLogic().canShow()) {
        ui_lib::button::setIconAndText("icon_video", "IDS_COMMON_BUTTON_VIEW", button, Font::Size::S20, 0.0f);
    } else {
        const std::string label = getFreeButtonLabel(_getFreeSummonCount());
        ui_lib::button::setText(label.c_str(), Font::Size::S20, button, 1);
    }
    button->addChild(
        UIPNotification::createForPossibility(_getFreeSummonPossibility(), glm::vec2(98.0f, -25.0f), 0.6f));
    button->setSaturation(_checkFreeSummon() == 0 ? 1.0f : 0.0f, true);
    return button;
}

bool SummonUIHelperBase::isFreeMode(SummonType type) const {
    const auto index = static_cast<size_t>(type);
    return index < mFreeMode.size() && mFreeMode[index];
}

std::string SummonUIHelperBase::getFreeButtonLabel(uint32_t count) {
    std::string label = ui_tools::localize("IDS_COMMON_BUTTON_FREE");
    if (count > 1) {
        char text[128];
        std::snprintf(text, sizeof(text), "%s x%d", label.c_str(), static_cast<int>(count));
        label = text;
    }
    return label;
}

// ---- The buy flow

void SummonUIHelperBase::_onSummonButton(SummonType type, PackSize pack) {
    mLastSummonType = type;
    gameAPI::Resources priceToReport;
    uint32_t code = kCheckNoSuchSummon;
    switch (type) {
    case SummonType::Common:
        mLastPayment = kPaidInPriceResource;
        if (pack == PackSize::One && isFreeMode(SummonType::Common)) {
            const uint32_t freeCode = _checkFreeSummon();
            if (freeCode == 0) {
                _freeSummon();
                break;
            }
            if (freeCode != 1) {
                _showError(type, pack, freeCode);
                break;
            }
        }
        code = _checkSummon(SummonType::Common, pack, true);
        if (code == 0) {
            _summon(SummonType::Common, pack, true);
            break;
        }
        if (code != 1) {
            _showError(type, pack, code);
            break;
        }
        mLastPayment = kPaidInGold;
        code = _checkSummon(SummonType::Common, pack, false);
        priceToReport = _getPrice(SummonType::Common, pack, false);
        if (code == 0)
            _summon(SummonType::Common, pack, false);
        break;
    case SummonType::Faction:
        mLastPayment = kPaidInFactionResource;
        priceToReport = _getPrice(SummonType::Faction, pack, false);
        code = _checkSummon(SummonType::Faction, pack, false);
        if (code == 0)
            _summon(SummonType::Faction, pack, false);
        break;
    case SummonType::SpecialOffer:
        mLastPayment = kNoRepeat;
        priceToReport = _getSpecialOffer().getPrice();
        code = _checkSpecialOfferSummon();
        if (code == 0)
            _specialOfferSummon();
        break;
    case SummonType::Points:
        mLastPayment = kNoRepeat;
        code = _checkSummonByPoints();
        if (code == 0)
            _pointsSummon();
        break;
    default:
        break;
    }
    // Codes of the paid steps that did not start a summon; the free and
    // own-resource refusals were reported above.
    const bool paidStep = type != SummonType::Common || mLastPayment == kPaidInGold;
    if (paidStep && code != 0) {
        if (code == 1)
            resource_tool::showNotEnoughtWarning(priceToReport);
        else
            _showError(type, pack, code);
    }
    if (Listener* listener = getListener())
        listener->onSummonButton();
}
