#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommandersJournal.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsJournal.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/ScientistsLogic/UI/scientists_logic_ui_library.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitsJournal.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

namespace units_logic::ui {
namespace {

using Align = UIElement::Align;

constexpr const char* kScrollerPath = "Screen.Scroller";
constexpr const char* kTabGroup = "UnitsJournalTabs";
constexpr const char* kDownloadPopup = "DownloadPopup";
constexpr int kNameCount = 73;
constexpr int kMedalTypeCount = 24;
constexpr int kCommanderNameCount = 40;
constexpr int kScientistNameCount = 18;
constexpr const char* kMedalPack = "iri_medal";
constexpr const char* kScientistsPack = "iri_scientists";
constexpr const char* kCommanderPack = "iri_commander";
constexpr int kUnitsSummonConfig = 66;
constexpr int kCommandersSummonConfig = 17;
constexpr auto kRareSummonVolume = gameAPI::resource::Type(226);
constexpr int kNoGroup = 6;
constexpr int kNoType = 3;
constexpr float kCardScale = 0.42f;

// The info popups' mode for the journal's mode: the journal itself, a preview
// that closes after a summon, a plain preview.
int32_t infoModeOf(int32_t journalMode) {
    switch (journalMode) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        return journalMode;
    }
}

std::string upper(const char* text) {
    std::string out = text ? text : "";
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color, bool shadow, float shadowY) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    info.shadow = shadow;
    info.shadowOffset = {0.0f, shadowY};
    return info;
}

UIElement* aligned(UIElement* elem, unsigned align) {
    ui_tools::setAlign(elem, align);
    ui_tools::setAnchor(elem, align);
    return elem;
}

bool hasPack(const std::string& name) {
    const PacksManager* packs = PacksManager::find();
    return packs && packs->hasPack(String(name.c_str()));
}

std::vector<uint32_t> idsBelow(int count) {
    std::vector<uint32_t> ids;
    for (int id = 0; id < count; ++id)
        ids.push_back(uint32_t(id));
    return ids;
}

// The kinds a summon volume offers, named in a remote config's array; names
// the parser does not know are left out. A missing config or key offers
// nothing.
template <class Name>
std::vector<uint32_t> configuredIds(int config, const char* key, Name (*parse)(const char*), Name invalid) {
    std::vector<uint32_t> ids;
    const plist::Elem root(config::getNum() > config ? config::get(config) : nullptr);
    const plist::Elem list = root.getElem(key);
    for (unsigned i = 0; i < list.getNumElems(); ++i) {
        const Name name = parse(list.getElemAt(i).getString(""));
        if (uint32_t(name) < uint32_t(invalid))
            ids.push_back(uint32_t(name));
    }
    return ids;
}

template <class Key> void sortByKey(std::vector<uint32_t>& ids, const Key& key) {
    std::stable_sort(ids.begin(), ids.end(), [&key](uint32_t a, uint32_t b) { return key(a) < key(b); });
}

// Each kind's power is computed once per sort, since the stats lookup behind
// it is costly.
template <class Power>
std::map<uint32_t, uint32_t> powersOf(const std::vector<uint32_t>& ids, const Power& power) {
    std::map<uint32_t, uint32_t> powers;
    for (const uint32_t id : ids)
        if (!powers.count(id))
            powers[id] = power(id);
    return powers;
}

// Faction and type ascending, then the highest tier, its power at the
// maximum level and the kind descending.
void sortUnitNames(std::vector<uint32_t>& names) {
    using gameAPI::Unit;
    const auto powers = powersOf(names, [](uint32_t id) {
        const lib::UnitInfo info(Unit::Name(id), true);
        return Unit::calcPower(info.name, info.tier, info.level, gameAPI::ParameterResearches(), String(),
                               0.0f, 0.0f);
    });
    sortByKey(names, [&powers](uint32_t id) {
        const Unit::Name name = Unit::Name(id);
        return std::make_tuple(uint32_t(Unit::getFactionByName(name)), uint32_t(Unit::getTypeByName(name)),
                               ~uint32_t(Unit::getMaxTier(name)), ~powers.at(id), ~id);
    });
}

// Faction, defence before attack, unit type, then the type descending.
void sortMedalTypes(std::vector<uint32_t>& types) {
    using gameAPI::Medal;
    sortByKey(types, [](uint32_t id) {
        const Medal::Type type = Medal::Type(id);
        return std::make_tuple(uint32_t(Medal::getFaction(type)), uint32_t(Medal::getSlot(type)),
                               uint32_t(Medal::getUnitType(type)), ~id);
    });
}

// Faction and specialization ascending, then the highest tier, its power
// and the name descending.
void sortCommanderNames(std::vector<uint32_t>& names) {
    using gameAPI::Commander;
    const auto powers = powersOf(names, [](uint32_t id) {
        const commanders_logic::ui::lib::CommanderInfo info(Commander::Name(id),
                                                            commanders_logic::ui::lib::KindTier::Highest);
        return Commander::getPower(info.name, info.tier, info.level);
    });
    sortByKey(names, [&powers](uint32_t id) {
        const Commander::Name name = Commander::Name(id);
        return std::make_tuple(uint32_t(Commander::getFactionByName(name)),
                               uint32_t(Commander::getSpecialization(name)),
                               ~uint32_t(Commander::getMaxTier(name)), ~powers.at(id), ~id);
    });
}

void sortScientistNames(std::vector<uint32_t>& names) {
    using gameAPI::Scientist;
    sortByKey(names, [](uint32_t id) {
        return std::make_tuple(uint32_t(Scientist::getFaction(Scientist::Name(id))), ~id);
    });
}

void greyOut(UIElement* holder) {
    holder->setSaturation(0.0f, true);
    holder->setAlpha(0.5f, true);
}

// The pack the pending entry needs; empty for none or an invalid entry.
std::string requiredPack(const PendingEntryInfo& pending) {
    switch (pending.kind) {
    case PendingEntryInfo::Kind::Unit:
        return pending.unit.unit.name == gameAPI::Unit::Name::Num ? std::string()
                                                                  : lib::getIRIKey(pending.unit.unit.name);
    case PendingEntryInfo::Kind::Medal:
        return pending.medal.info.type == gameAPI::Medal::Type::Num ? std::string() : kMedalPack;
    case PendingEntryInfo::Kind::Reference:
        return pending.reference.type == 0   ? kCommanderPack
               : pending.reference.type == 1 ? kScientistsPack
                                             : std::string();
    case PendingEntryInfo::Kind::None:
        break;
    }
    return std::string();
}

} // namespace

void registerJournalPopup() {
    static PopupCreator<UnitsJournalPopup> unitsJournalPopup(UnitsJournalPopup::getPageName(), {2, 2});
}

PendingEntryInfo& UnitsJournalPopup::pendingEntry() {
    static PendingEntryInfo entry;
    return entry;
}

int32_t UnitsJournalPopup::getPrevId(uint32_t id) const {
    const auto it = std::find(mShownIds.begin(), mShownIds.end(), id);
    if (it == mShownIds.end() || it == mShownIds.begin())
        return -1;
    return int32_t(*(it - 1));
}

int32_t UnitsJournalPopup::getNextId(uint32_t id) const {
    const auto it = std::find(mShownIds.begin(), mShownIds.end(), id);
    if (it == mShownIds.end() || it + 1 == mShownIds.end())
        return -1;
    return int32_t(*(it + 1));
}

bool UnitsJournalPopup::_validateCreationParam(Params& params) {
    if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mMode = param.mode;
        mResourceType = param.resourceType;
        if (gameAPI::resource::isUnitSummonVolume(mResourceType))
            mFeatureType = journal_tool::FeatureType::Units;
        else if (gameAPI::resource::isCommanderSummonVolume(mResourceType))
            mFeatureType = journal_tool::FeatureType::Commanders;
        return true;
    }
    if (params.holds<journal_tool::FeatureType>()) {
        mFeatureType = params.getValue<journal_tool::FeatureType>();
        return true;
    }
    if (params.holds<lib::UCTabTypes>()) {
        const lib::UCTabTypes tab = params.getValue<lib::UCTabTypes>();
        if (tab == lib::UCTabTypes::Units)
            mFeatureType = journal_tool::FeatureType::Units;
        else if (tab == lib::UCTabTypes::Commanders)
            mFeatureType = journal_tool::FeatureType::Commanders;
        else
            return false;
        return true;
    }
    return false;
}

void UnitsJournalPopup::onEvent(unsigned short id, void*) {
    if (id == static_cast<unsigned short>(game_event::Id::SummonFromInfoPopup))
        closeImmediately();
}

void UnitsJournalPopup::_onShow() {
    if (mMode == 1)
        event::regListener(game_event::Id::SummonFromInfoPopup, static_cast<event::SmartListener*>(this));
    PopupPage::_onShow();
    const auto alive = getLivenessToken();

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen =
        ui_tools::placeInParent(ui_lib::empty::create("Screen", {10.0f, 10.0f}, {0.0f, 0.0f}));
    screen->setZOrder(10);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::pushParent(screen);

    ui_tools::placeInParent(aligned(ui_lib::button::createIcon(
                                        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                        [alive, this] {
                                            if (!alive.expired())
                                                _close();
                                        },
                                        {34.0f, 32.0f}, false),
                                    Align::TopRight));

    if (mMode == 0) {
        using gameAPI::resource::Type;
        ui_tools::placeInParent(
            aligned(ui_lib::resources::have({Type(0), Type(1), Type(2)}, {70.0f, 32.0f}), Align::TopRight));
    } else if (mMode == 1 || mMode == 2) {
        UIElement* strip = ui_tools::placeInParent(aligned(
            ui_lib::line::create("Line", {10.0f, 40.0f}, {10.0f, 12.0f}, 0xFF000000u, 1.0f), Align::TopLeft));
        strip->setAlpha(0.5f, false);
        UIElement* root = getRoot();
        strip->getProp<UIPScreenResizable>()->setCallback(
            [root](UIElement* elem) {
                elem->setSize({root->getSize().x - 80.0f, 40.0f});
            },
            true);
        const char* key = !gameAPI::resource::isUnitSummonVolume(mResourceType)
                              ? "IDS_COMMANDERS_SUMMON_ANYCOMMANDER_JOURNAL_TITLE"
                          : mResourceType == gameAPI::resource::Type(226)
                              ? "IDS_UNITS_SUMMON_ANYHERO_JOURNAL_TITLE_RARE_VYX"
                              : "IDS_UNITS_SUMMON_ANYHERO_JOURNAL_TITLE";
        UIElement* title = ui_tools::placeInParent(ui_lib::text::createLocalized(
            "Title", key, {800.0f, 40.0f},
            style(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u, false, 0.0f), {0.0f, 36.0f}, true));
        title->setZOrder(4);
        ui_tools::setAlign(title, Align::TopCenter);
    }

    const bool withTabs = mMode == 0;
    if (withTabs)
        screen->addChild(_createTabs(mFeatureType, {0.0f, 90.0f}));

    UIElement* scroller = ui_tools::placeInParent(
        aligned(ui_lib::scroller::createVertical({960.0f, 480.0f}, {0.0f, 0.0f}), Align::BottomCenter));
    const float margin = withTabs ? 122.0f : 60.0f;
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [margin](UIElement* elem) {
            elem->setSize({elem->getSize().x, render::get()->getScreenSize().y - margin});
        },
        true);

    ui_tools::clearParents();
    _createContent();
}

UIElement* UnitsJournalPopup::_createTabs(journal_tool::FeatureType selected, const glm::vec2& position) {
    using journal_tool::FeatureType;
    // Aligned to the top centre, anchored at its own centre: the bar ends
    // above the list below it.
    UIElement* tabs = ui_lib::empty::create("Tabs", {756.0f, 50.0f}, position);
    ui_tools::setAlign(tabs, Align::TopCenter);
    tabs->getProp<UIPScaledBg>()->setMaterials("header_tabs_2_panel_%s", false, false);
    UIPButton::createGroup(kTabGroup);

    struct Tab {
        FeatureType type;
        const char* suffix;
        float x;
        uint32_t possibility;
        const char* key;
    };
    static const Tab kTabs[] = {
        {FeatureType::Units, "left", -279.0f, 60, "IDS_UNITS_JOURNAL_TAB_UNITS"},
        {FeatureType::Medals, "center", -93.0f, 64, "IDS_UNITS_JOURNAL_TAB_MEDALS"},
        {FeatureType::Commanders, "center", 93.0f, 62, "IDS_UNITS_JOURNAL_TAB_COMMANDERS"},
        {FeatureType::Scientists, "right", 279.0f, 66, "IDS_UNITS_JOURNAL_TAB_SCIENTISTS"}};
    const auto alive = getLivenessToken();
    for (const Tab& entry : kTabs) {
        const std::string name = std::to_string(int(entry.type));
        UIElement* tab = ui_lib::empty::create(name.c_str(), {0.0f, 0.0f}, {entry.x, 0.0f});
        UIPButton* button = tab->getProp<UIPButton>();
        button->setTouchFlag(true);
        button->setGroup(kTabGroup);
        char off[64];
        char on[64];
        std::snprintf(off, sizeof(off), "header_tabs_3_%s_off", entry.suffix);
        std::snprintf(on, sizeof(on), "header_tabs_3_%s_on", entry.suffix);
        button->setStateInfo(UIPButton::State::Normal, off, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFF6C7D86u);
        button->setStateInfo(UIPButton::State::Pressed, on, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFF00CCFFu);
        button->setStateInfo(UIPButton::State::Disabled, on, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFF00CCFFu);
        button->setClickCallback([alive, this, type = entry.type] {
            if (alive.expired())
                return;
            mFeatureType = type;
            _createContent();
        });
        UIElement* marker =
            UIPNotification::createForPossibilities({0.0f, -1.0f}, {entry.possibility}, 0, 0.4f);
        ui_tools::setAlign(marker, Align::TopCenter);
        tab->addChild(marker);
        if (entry.type == selected)
            button->setSelected(true);
        tab->addChild(ui_lib::text::createLocalized(
            "Text", entry.key, {150.0f, -1.0f},
            style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu, true, 1.0f), {0.0f, 0.0f}, true));
        tabs->addChild(tab);
    }
    return tabs;
}

UIElement* UnitsJournalPopup::_createHolder(uint32_t id, UIElement* card, std::function<void()> tap) {
    const std::string holderName = "U" + std::to_string(id);
    UIElement* holder =
        aligned(ui_lib::empty::create(holderName.c_str(), card->getSize(), {0.0f, 0.0f}), Align::TopCenter);
    holder->addChild(card);
    holder->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), tap = std::move(tap)] {
        if (!alive.expired())
            tap();
    });
    return holder;
}

std::vector<UnitsJournalPopup::JournalEntry> UnitsJournalPopup::_createUnitEntries() {
    using gameAPI::Unit;
    std::vector<uint32_t> names;
    Unit::Tier tier = Unit::Tier::Num;
    if (mMode == 0) {
        names = idsBelow(kNameCount);
    } else if (mResourceType == kRareSummonVolume) {
        for (const Unit::Name name : battle::api::vyx_current_battle_context::getRareUnits())
            names.push_back(uint32_t(name));
        tier = Unit::Tier(1);
    } else if (gameAPI::resource::isUnitSummonVolume(mResourceType)) {
        names = configuredIds(kUnitsSummonConfig, "epic_summon_volume_available_units", &Unit::nameFromString,
                              Unit::Name::NumUnitsUnused);
        tier = resources_logic::api::ResourcesLogic::getUnitTierOfSummonVolume(mResourceType);
    }
    sortUnitNames(names);

    const api::UnitsJournal* journal = api::getUnitsJournal();
    std::vector<JournalEntry> entries;
    for (const uint32_t id : names) {
        const Unit::Name name = Unit::Name(id);
        mShownIds.push_back(id);
        const lib::UnitInfo info =
            tier == Unit::Tier::Num ? lib::UnitInfo(name, true) : lib::UnitInfo(name, tier, 1u);
        UIElement* card = lib::card(info, false, kCardScale, {0.0f, 0.0f});
        if (mMode == 0)
            card->addChild(UIPNotification::createForPossibility(61, int(id), {45.0f, -72.0f}, 0.7f));
        UIElement* holder = _createHolder(id, card, [this, info, tier] { _onUnitTap(info, tier); });
        if (mMode == 0 && !(journal && journal->isOpened(name)))
            greyOut(holder);
        entries.push_back(
            {0, id, int32_t(Unit::getFactionByName(name)), int32_t(Unit::getTypeByName(name)), holder});
    }
    return entries;
}

std::vector<UnitsJournalPopup::JournalEntry> UnitsJournalPopup::_createMedalEntries() {
    using gameAPI::Medal;
    std::vector<uint32_t> types = idsBelow(kMedalTypeCount);
    sortMedalTypes(types);

    const medal_logic::api::MedalJournal* journal = medal_logic::api::getMedalJournal();
    const Medal::Tier tier = Medal::getMaxExistingTier();
    std::vector<JournalEntry> entries;
    for (const uint32_t id : types) {
        const Medal::Type type = Medal::Type(id);
        mShownIds.push_back(id);
        const Medal::Info info(type, tier, 6u, Medal::getMaxGrade(tier));
        UIElement* card = medal_logic::ui::lib::card(info, true, false, {0.0f, 0.0f}, 1, 0.5f);
        if (mMode == 0)
            card->addChild(UIPNotification::createForPossibility(65, int(id), {60.0f, -60.0f}, 0.7f));
        UIElement* holder = _createHolder(id, card, [this, info] { _onMedalTap(info); });
        if (mMode == 0 && !(journal && journal->isOpened(type))) {
            holder->setSaturation(0.0f, true);
            holder->setAlpha(holder->getAlpha() * 0.5f, true);
            // A locked medal does not shine.
            if (UIElement* anim = holder->findChild("Anim"))
                anim->destroy();
        }
        entries.push_back({1, id, int32_t(Medal::getFaction(type)), kNoType, holder});
    }
    return entries;
}

std::vector<UnitsJournalPopup::JournalEntry> UnitsJournalPopup::_createCommanderEntries() {
    using commanders_logic::ui::lib::CommanderInfo;
    using gameAPI::Commander;
    std::vector<uint32_t> names;
    Commander::Tier tier = Commander::Tier::Num;
    if (mMode == 0) {
        names = idsBelow(kCommanderNameCount);
    } else if (gameAPI::resource::isCommanderSummonVolume(mResourceType)) {
        names = configuredIds(kCommandersSummonConfig, "summon_volume_available_commanders",
                              &Commander::nameFromString, Commander::Name::Num);
        tier = resources_logic::api::ResourcesLogic::getCommanderTierOfSummonVolume(mResourceType);
    }
    sortCommanderNames(names);

    const commanders_logic::api::CommandersJournal* journal = commanders_logic::api::getCommandersJournal();
    std::vector<JournalEntry> entries;
    for (const uint32_t id : names) {
        const Commander::Name name = Commander::Name(id);
        mShownIds.push_back(id);
        const CommanderInfo info = tier == Commander::Tier::Num
                                       ? CommanderInfo(name, commanders_logic::ui::lib::KindTier::Highest)
                                       : CommanderInfo(name, tier, 1u);
        UIElement* card = commanders_logic::ui::lib::_card(info, false, {0.0f, 0.0f}, kCardScale);
        if (mMode == 0)
            card->addChild(UIPNotification::createForPossibility(63, int(id), {45.0f, -72.0f}, 0.7f));
        UIElement* holder = _createHolder(id, card, [this, info] { _onCommanderTap(info); });
        if (mMode == 0 && !(journal && journal->isOpened(name)))
            greyOut(holder);
        entries.push_back({2, id, int32_t(Commander::getFactionByName(name)),
                           int32_t(Commander::getSpecialization(name)), holder});
    }
    return entries;
}

std::vector<UnitsJournalPopup::JournalEntry> UnitsJournalPopup::_createScientistEntries() {
    using gameAPI::Scientist;
    std::vector<uint32_t> names = idsBelow(kScientistNameCount);
    sortScientistNames(names);

    const scientists_logic::api::ScientistsJournal* journal = scientists_logic::api::getScientistsJournal();
    std::vector<JournalEntry> entries;
    for (const uint32_t id : names) {
        const Scientist::Name name = Scientist::Name(id);
        mShownIds.push_back(id);
        UIElement* card = scientists_logic::ui::lib::card(name, {0.0f, 0.0f}, kCardScale);
        card->addChild(UIPNotification::createForPossibility(67, int(id), {45.0f, -72.0f}, 0.7f));
        const bool obtained = journal && journal->isOpened(name);
        UIElement* holder =
            _createHolder(id, card, [this, name, obtained] { _onScientistTap(name, obtained); });
        if (mMode == 0 && !obtained)
            greyOut(holder);
        entries.push_back({3, id, int32_t(Scientist::getFaction(name)), kNoType, holder});
    }
    return entries;
}

void UnitsJournalPopup::_createContent() {
    UIElement* scroller = getRoot()->getChildByPath(kScrollerPath);
    if (!scroller)
        return;
    mShownIds.clear();
    scroller->getProp<UIPScroller>()->clear(true);
    std::vector<JournalEntry> entries;
    switch (mFeatureType) {
    case journal_tool::FeatureType::Units:
        entries = _createUnitEntries();
        break;
    case journal_tool::FeatureType::Medals:
        entries = _createMedalEntries();
        break;
    case journal_tool::FeatureType::Commanders:
        entries = _createCommanderEntries();
        break;
    case journal_tool::FeatureType::Scientists:
        entries = _createScientistEntries();
        break;
    }
    _layOut(scroller, entries);
}

void UnitsJournalPopup::_layOut(UIElement* scroller, const std::vector<JournalEntry>& entries) {
    using journal_tool::FeatureType;
    UIPScroller* list = scroller->getProp<UIPScroller>();
    const bool medals = mFeatureType == FeatureType::Medals;
    const float v = medals ? 20.0f : 0.0f;
    const float h = medals ? 151.0f : 135.0f;
    const float rowStep = 177.0f - v;
    const int columns = mFeatureType == FeatureType::Units ? 6 : medals ? 3 : 5;
    const bool fill = mFeatureType == FeatureType::Units && mMode == 0;
    const bool subGrouped = mFeatureType == FeatureType::Units || mFeatureType == FeatureType::Commanders;
    const char* headerPattern = mFeatureType == FeatureType::Units ? "IDS_UNITS_JOURNAL_%s"
                                : medals                           ? "IDS_MEDALS_JOURNAL_MEDALS_%s"
                                : mFeatureType == FeatureType::Commanders
                                    ? "IDS_UNITS_JOURNAL_COMMANDERS_%s"
                                    : "IDS_SCIENTISTS_JOURNAL_SCIENTISTS_%s";

    // The content is laid out from its left edge; x counts from the
    // scroller's centre. Each element is placed by its centre: the type
    // headers and the list's end stand in the gaps between card rows.
    const float centre = scroller->getSize().x / 2.0f;
    const auto add = [list, centre](UIElement* elem) {
        ui_tools::setAlign(elem, Align::TopLeft);
        ui_tools::setAnchor(elem, Align::Center);
        elem->setPos(elem->getPos() + glm::vec2(centre, 0.0f), true);
        list->addElement(elem);
    };
    // The length of the group run from `first`, at most one row.
    const auto runLength = [&](size_t first) {
        size_t end = first;
        while (end < entries.size() && entries[end].group == entries[first].group &&
               (!subGrouped || entries[end].subGroup == entries[first].subGroup))
            ++end;
        return int(std::min<size_t>(end - first, size_t(columns)));
    };
    float x = 0.0f;
    int placeholders = 0;
    int count = 0;
    const auto startRow = [&](size_t first) {
        count = first < entries.size() ? runLength(first) : 0;
        const int width = fill ? columns : count;
        x = -h * float(width - 1) / 2.0f;
        placeholders = fill ? columns - count : 0;
    };

    float y = 100.0f - v;
    startRow(0);
    int previousGroup = kNoGroup;
    int lastType = kNoType;
    char name[32];
    for (size_t k = 0; k < entries.size(); ++k) {
        const JournalEntry& entry = entries[k];
        if (entry.group != previousGroup) {
            y += previousGroup == kNoGroup ? 55.0f : 65.0f;
            std::snprintf(name, sizeof(name), "F%d", entry.group);
            UIElement* header =
                ui_lib::line::create(name, {mFeatureType == FeatureType::Units ? 790.0f : 735.0f, 40.0f},
                                     {0.0f, y - (117.0f - v)}, 0xFF000000u, 1.0f);
            header->setAlpha(mMode == 0 ? 0.5f : 0.25f, false);
            char key[96];
            std::snprintf(key, sizeof(key), headerPattern,
                          upper(gameAPI::Unit::factionToString(gameAPI::Unit::Faction(entry.group))).c_str());
            header->addChild(ui_lib::text::createLocalized(
                "Text", key, {600.0f, 40.0f},
                style(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u, false, 0.0f), {0.0f, 3.0f},
                true));
            add(header);
            previousGroup = entry.group;
        }
        if (entry.kind == 0 && entry.subGroup != lastType) {
            y += 30.0f;
            std::snprintf(name, sizeof(name), "F%dT%d", entry.group, entry.subGroup);
            char key[96];
            std::snprintf(key, sizeof(key), "IDS_UNITS_JOURNAL_%s",
                          upper(gameAPI::Unit::typeToString(gameAPI::Unit::Type(entry.subGroup))).c_str());
            add(ui_lib::text::createLocalized(
                name, key, {600.0f, 40.0f},
                style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu, true, 2.0f), {0.0f, y - 105.0f},
                true));
            lastType = entry.subGroup;
        }
        for (; placeholders > 0; --placeholders) {
            UIElement* placeholder = ui_lib::image::create("icon_card_bkg_crude", {x, y}, kCardScale);
            placeholder->getProp<UIPImage>()->setColor(0xFF000000u);
            placeholder->setAlpha(0.2f, false);
            add(placeholder);
            x += h;
        }
        entry.holder->setPos({x, y}, true);
        add(entry.holder);
        if (count > 1) {
            --count;
            x += h;
        } else {
            startRow(k + 1);
            y += rowStep;
        }
    }
    UIElement* last = ui_lib::empty::create("LastElem", {1.0f, 1.0f}, {0.0f, y - 77.0f});
    add(last);
    list->updateContent();
}

void UnitsJournalPopup::_onUnitTap(const lib::UnitInfo& unit, gameAPI::Unit::Tier tier) {
    PendingEntryInfo& pending = pendingEntry();
    pending.kind = PendingEntryInfo::Kind::Unit;
    pending.unit = {infoModeOf(mMode), tier, unit};
    _showEntryInfo(false);
}

void UnitsJournalPopup::_onMedalTap(const gameAPI::Medal::Info& card) {
    PendingEntryInfo& pending = pendingEntry();
    pending.kind = PendingEntryInfo::Kind::Medal;
    pending.medal = {1, gameAPI::Medal::Info(card.type, card.tier, card.gradePoints, 0u)};
    _showEntryInfo(false);
}

void UnitsJournalPopup::_onCommanderTap(const commanders_logic::ui::lib::CommanderInfo& commander) {
    PopupPage::show(
        commanders_logic::ui::CommanderEnemyInfoPopup::getPageName(),
        Params(commanders_logic::ui::CommanderEnemyInfoPopup::PopupParam{infoModeOf(mMode), commander}),
        nullptr);
}

void UnitsJournalPopup::_onScientistTap(gameAPI::Scientist::Name name, bool obtained) {
    if (!obtained) {
        InGameNotification::show(ui_tools::localize("IDS_SCIENTISTS_JOURNAL_LOCKED_WARNING"));
        return;
    }
    PendingEntryInfo& pending = pendingEntry();
    pending.kind = PendingEntryInfo::Kind::Reference;
    pending.reference = {1, uint32_t(name)};
    // The reference stays pending after it opens; the next tap replaces it.
    if (hasPack(kScientistsPack))
        PopupPage::show(iri::IRIPopup::getPageName(), Params(pending.reference), nullptr);
    else
        _showDownload(kScientistsPack);
}

void UnitsJournalPopup::_showDownload(const std::string& pack) {
    downloader::ui::DownloadPopupLogic::Param download;
    download.packs.push_back(String(pack.c_str()));
    PopupPage::show(kDownloadPopup, Params(download), this);
}

void UnitsJournalPopup::_showEntryInfo(bool afterDownload) {
    PendingEntryInfo& pending = pendingEntry();
    const std::string pack = requiredPack(pending);
    if (!pack.empty()) {
        if (!hasPack(pack)) {
            if (!afterDownload)
                _showDownload(pack);
            return;
        }
        switch (pending.kind) {
        case PendingEntryInfo::Kind::Unit:
            PopupPage::show(UnitInfoSimplePopup::getPageName(), Params(pending.unit), nullptr);
            break;
        case PendingEntryInfo::Kind::Medal:
            PopupPage::show(medal_logic::ui::MedalInfoPopup::getPageName(), Params(pending.medal), nullptr);
            break;
        case PendingEntryInfo::Kind::Reference:
            PopupPage::show(iri::IRIPopup::getPageName(), Params(pending.reference), nullptr);
            break;
        case PendingEntryInfo::Kind::None:
            break;
        }
    }
    pending.kind = PendingEntryInfo::Kind::None;
}

void UnitsJournalPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == kDownloadPopup && pendingEntry().kind != PendingEntryInfo::Kind::None)
        _showEntryInfo(true);
}

void UnitsJournalPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Line", {0.0f, 50.0f}, false},
                     {"Screen.Title", {0.0f, 50.0f}, false},
                     {"Screen.HaveResourcesPanel", {0.0f, 50.0f}, false},
                     {"Screen.CloseBtn", {0.0f, 50.0f}, false},
                     {"Screen.Tabs", {0.0f, 50.0f}, true},
                     {"Screen.Scroller", {-100.0f, 0.0f}, true}},
                    nullptr, 0.3f);
}

void UnitsJournalPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}},
                                  {"Screen.Title", {0.0f, -50.0f}},
                                  {"Screen.HaveResourcesPanel", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.Tabs", {0.0f, -50.0f}},
                                  {"Screen.Scroller", {0.0f, -50.0f}}});
}

} // namespace units_logic::ui
