#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeaguesPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace single_arena::ui {
namespace {

using ResourceType = gameAPI::resource::Type;
using ItemType = SingleArenaLeaguesPopup::ItemType;
using api::SingleArenaLeague;

constexpr const char* kAnimMain = "AnimMain";
constexpr const char* kAnimNew = "AnimNew";
constexpr const char* kAnimPrev = "AnimPrev";
constexpr const char* kCardsPath = "Screen.Scroller._container.";
constexpr glm::vec2 kItemSize{200.0f, 365.0f};

ItemType resolve(uint32_t league, uint32_t current) {
    if (league < current)
        return ItemType::Passed;
    if (league == current)
        return ItemType::Current;
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    const uint32_t hq = base ? base->getHQLevel() : 0;
    return hq < SingleArenaLeague::getRequiredHQLevel(league) ? ItemType::Locked : ItemType::Available;
}

bool dimmed(ItemType type) {
    return type == ItemType::Passed || type == ItemType::Locked;
}

uint32_t ribbonColor(ItemType type) {
    switch (type) {
    case ItemType::Current:
        return 0xFFFFB422u;
    case ItemType::Available:
        return 0xFF45BEEBu;
    default:
        return 0xFF3D5057u;
    }
}

UIElement* text(const char* key, const ui_lib::text::Params& params, float width, Font::Name font,
                Font::Size size, uint32_t color, const glm::vec2& pos) {
    return ui_lib::text::createLocalized(key, params, {width, 0.0f}, lib::textStyle(font, size, color), pos,
                                         true);
}

UIElement* image(UIElement* parent, const char* name, const char* sprite, const glm::vec2& pos, uint32_t argb,
                 int zOrder) {
    UIElement* elem = ui_lib::image::create(name, sprite, pos);
    elem->getProp<UIPImage>()->setColor(argb);
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    return elem;
}

ui_effects::Step step(const std::string& path, std::vector<UIAffectorsWrapper::UIAffector*> affectors) {
    ui_effects::Step result;
    result.elementPath = kCardsPath + path;
    result.affectors = std::move(affectors);
    return result;
}

UIAffectorsWrapper::UIAffector* alpha(float start, float end, float from, float to, bool recursive = false,
                                      bool fade = false) {
    return new AlphaUIAffector(recursive, fade, TimeRange::Linear, start, end, from, to);
}

UIAffectorsWrapper::UIAffector* shift(const glm::vec2& offset, int mode, float start, float end) {
    return new PositionUIAffector(offset, true, mode, start, end);
}

void addPattern(const std::string& label, const char* name, std::vector<ui_effects::Step> steps) {
    ui_effects::EffectInfo info(label, name);
    info.steps = std::move(steps);
    ui_effects::addPattern(info);
}

} // namespace

void SingleArenaLeaguesPopup::setCampaignRequirementHint(RequirementHint hint) {
    lib::setCampaignRequirementHint(hint);
}

SingleArenaLeaguesPopup::~SingleArenaLeaguesPopup() {
    mSeasonTimer.reset();
    _removeAnimations();
}

void SingleArenaLeaguesPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* screen = lib::addScreen(getRoot(), "Screen");
    _createHeader(screen);
    UIElement* scroller = ui_lib::scroller::create("Scroller", 0, true, {10.0f, 460.0f}, glm::vec2(0.0f));
    screen->addChild(scroller);
    UIElement* root = getRoot();
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [root](UIElement* elem) {
            elem->setSize({root->getSize().x - 24.0f, 460.0f});
        },
        true);

    _fillLeagues();
    const api::SingleArena* arena = lib::feature();
    if (arena && arena->getLeague().canClaimSeasonReward())
        lib::showStartSeasonPopup();
}

void SingleArenaLeaguesPopup::_createHeader(UIElement* screen) {
    UIElement* header = lib::addScreen(screen, "Header");
    const auto alive = getLivenessToken();
    lib::addCloseButton(header, [alive, this] {
        if (!alive.expired())
            _close();
    });
    UIElement* help = ui_lib::button::createIcon(
        "HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
        [] {
            HelpPopup::PopupParam param;
            param.title = "IDS_ARENA_SINGLE_LEAGUE_HELP_TITLE";
            param.text = "IDS_ARENA_SINGLE_LEAGUE_HELP_TEXT";
            PopupPage::show(HelpPopup::getPageName(), Page::Params(UniParam<1024u>(param)), nullptr);
        },
        {93.0f, 32.0f}, false);
    ui_tools::setAlign(help, 2);
    header->addChild(help);

    UIElement* title = ui_lib::text::createLocalized(
        "Title", "IDS_ARENA_SINGLE_LEAGUE_TITLE", {800.0f, -1.0f},
        lib::textStyle(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u), {0.0f, 4.0f}, true);
    UIElement* line = ui_lib::line::create("Line", title->getSize() + glm::vec2(50.0f, 10.0f), {10.0f, 32.0f},
                                           0xFF000000u, 0.5f);
    line->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Align::CenterLeft);
    line->addChild(title);
    header->addChild(line);
    lib::addHaveResources(header,
                          {ResourceType::GoldSingleArenaTicket, ResourceType::CommonSingleArenaTicket,
                           ResourceType::SingleArenaLeaguePoint},
                          {129.0f, 32.0f});

    UIElement* season = ui_lib::text::createLocalized(
        "IDS_ARENA_SINGLE_LEAGUE_SEASON_TIME", {800.0f, -1.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu), {10.0f, 0.0f}, false);
    season->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Align::CenterLeft);
    UIElement* icon = ui_lib::image::create("icon_time", "icon_time", {-5.0f, 0.0f}, 0.75f);
    icon->setAlignAndAnchor(UIElement::Align::CenterRight, UIElement::Align::CenterLeft);
    season->addChild(icon);
    UIElement* value = ui_lib::text::create(
        "Value", "00h 00m", {0.0f, -1.0f},
        lib::textStyle(Font::Name::TahomaRegular, Font::Size::S20, 0xFFFFE950u), {-5.0f, 0.0f}, false);
    value->setAlignAndAnchor(UIElement::Align::CenterRight, UIElement::Align::CenterLeft);
    icon->addChild(value);

    const api::SingleArena* arena = lib::feature();
    if (arena && arena->getLeague().isActive()) {
        auto tick = [value] {
            const api::SingleArena* live = lib::feature();
            if (live)
                value->getProp<UIPText>()->setText(
                    ui_tools::timeToShortString(live->getLeague().getSecondsUntilSeasonEnd(), false).data());
        };
        tick();
        mSeasonTimer = VantorTimer::create(tick, true, "SingleArenaSeasonTime", 1.0f);
    }
    UIElement* panel =
        lib::createScaledPanel(season->getSize().x + icon->getSize().x + value->getSize().x + 30.0f,
                               {10.0f, 83.0f}, 0xFF000000u, 0.5f);
    panel->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Align::CenterLeft);
    panel->addChild(season);
    header->addChild(panel);
}

void SingleArenaLeaguesPopup::_fillLeagues() {
    _removeAnimations();
    UIElement* scrollerElem = getRoot()->getChildByPath("Screen.Scroller");
    UIPScroller* scroller = scrollerElem->getProp<UIPScroller>();
    scroller->clear(true);

    const uint32_t current = SingleArenaLeague::getLeague();
    bool animate = false;
    if (api::SingleArena* arena = lib::feature()) {
        const int64_t seen = arena->getSavedData(kSeenLeagueKey).getInt(100);
        if (seen != int64_t(current)) {
            arena->setSavedData(int64_t(current), kSeenLeagueKey);
            // A first visit and a new season's lower league do not animate.
            animate = uint32_t(seen) < current;
        }
    }

    float x = 0.0f;
    for (uint32_t league = 1; league <= SingleArenaLeague::getMaxLeague(); ++league) {
        UIElement* card = _createItem(league, x, ItemType::ByState);
        scroller->addElement(card);
        if (animate && league == current)
            _createLeagueChangeAnimation(current, true, card);
        else if (animate && league + 1 == current)
            _createLeagueChangeAnimation(league, false, card);
    }
    scroller->updateContent();
    if (const UIElement* card = scroller->getContainer()->getChild(std::to_string(current).c_str()))
        scroller->scrollTo({card->getPos().x - (animate ? 420.0f : 210.0f), 0.0f});

    if (!animate)
        return;
    // A shade over the whole popup, by design, while the promotion plays.
    UIElement* fade = ui_lib::markOverlay(ui_lib::image::create("Fade", "_white_4x4_", glm::vec2(0.0f)));
    fade->getProp<UIPImage>()->setColor(0xFF000000u);
    fade->setAlpha(0.0f, false);
    fade->setZOrder(100);
    getRoot()->addChild(fade);
    fade->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_effects::Step dim;
    dim.elementPath = "Fade";
    dim.affectors = {alpha(0.75f, 0.95f, 0.0f, 0.5f), alpha(2.25f, 2.45f, 0.5f, 0.0f)};
    addPattern(getName(), kAnimMain, {dim});
}

UIElement* SingleArenaLeaguesPopup::_createItem(uint32_t league, float& x, ItemType type) {
    if (type == ItemType::ByState)
        type = resolve(league, SingleArenaLeague::getLeague());
    const bool current = type == ItemType::Current;
    const std::string name = std::to_string(league);

    UIElement* container = ui_lib::empty::create(name.c_str(), kItemSize, {x, 0.0f});
    container->setZOrder(60);
    container->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Align::CenterLeft);
    x += container->getSize().x + 10.0f;

    UIElement* item = ui_lib::text_area::createTinted(
        "Item", kItemSize, {0.0f, 21.0f}, current ? 0xFFFFD24Au : 0xFFFFFFFFu, current ? 0.4f : 0.1f);
    item->setZOrder(3);
    container->addChild(item);
    UIElement* blur =
        image(item, "arena_league_item_blur", "arena_league_item_blur", glm::vec2(0.0f), 0xFFFFFFFFu, -1);
    blur->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Align::TopCenter);
    if (current) {
        UIElement* glow = image(container, "Glow", "glow", {0.0f, -144.0f}, 0xFFFF9600u, 0);
        glow->setSize({300.0f, 300.0f});
    }
    UIElement* gradient = image(item, "arena_league_item_gradient", "arena_league_item_gradient",
                                glm::vec2(0.0f), 0xFFFFFFFFu, 1);
    gradient->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Align::TopCenter);
    for (const float y : {-104.0f, 32.0f})
        item->addChild(ui_lib::line::create({170.0f, 2.0f}, {0.0f, y}, 0xFFFFFFFFu, 0.1f));

    UIElement* ribbon =
        image(item, "arena_league_ribbon", "arena_league_ribbon", {0.0f, -191.0f}, ribbonColor(type), 10);
    UIElement* roman = ui_lib::text::create(
        ui_tools::toRoman(league), {200.0f, -1.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S30, dimmed(type) ? 0xFFAAAAAAu : 0xFFFFFFFFu),
        {0.0f, -12.0f}, true);
    ribbon->addChild(roman);
    for (const auto align : {UIElement::Align::CenterLeft, UIElement::Align::CenterRight}) {
        UIElement* star = image(roman, "arena_ribbon_star", "arena_ribbon_star", {-15.0f, 1.0f},
                                dimmed(type) ? 0xFFAE9F39u : 0xFFFFE950u, 0);
        star->setAlign(align);
    }

    if (current) {
        item->addChild(text("IDS_ARENA_SINGLE_LEAGUE_YOUR_LEAGUE", {}, 180.0f, Font::Name::TahomaRegular,
                            Font::Size::S20, 0xFFFFED72u, {0.0f, -140.0f}));
    } else {
        UIElement* points = ui_lib::empty::create("Points", {10.0f, 10.0f}, {0.0f, -140.0f});
        points->getProp<UIPLayout>()->setMode(UIPLayout::Row);
        points->getProp<UIPLayout>()->setFitToContent(true);
        points->addChild(ui_lib::image::create("icon_single_arena_league_point", glm::vec2(0.0f), 0.5f));
        points->addChild(ui_lib::empty::create({10.0f, 10.0f}, glm::vec2(0.0f)));
        points->addChild(ui_lib::text::create(
            "Value", std::to_string(SingleArenaLeague::getLeaguePoints(league)).c_str(), {0.0f, -1.0f},
            lib::textStyle(Font::Name::TahomaRegular, Font::Size::S25, 0xFFFFFFFFu), glm::vec2(0.0f), false));
        item->addChild(points);
    }
    item->addChild(text("IDS_ARENA_SINGLE_LEAGUE_ITEM_BONUS", {}, 180.0f, Font::Name::TahomaRegular,
                        Font::Size::S17, 0xFFFFFFFFu, {0.0f, -85.0f}));
    const int bonus = int(SingleArenaLeague::getLeaguePowerBonus(league));
    item->addChild(_createBonusIcon(1, {-41.0f, -35.0f}, type, bonus));
    item->addChild(_createBonusIcon(2, {41.0f, -35.0f}, type, bonus));

    char caseName[32];
    std::snprintf(caseName, sizeof(caseName), "arena_case_%02u", league);
    UIElement* box =
        image(item, caseName, caseName, {0.0f, 116.0f}, 0xFFFFFFFFu, type == ItemType::Locked ? 10 : 1);
    box->getProp<UIPButton>()->setClickCallback([league] {
        PopupPage::show("SingleArenaLeagueRewards", Page::Params(UniParam<1024u>(league)), nullptr);
    });

    if (type == ItemType::Locked) {
        UIElement* lock = ui_lib::markOverlay(
            image(item, "arena_league_item_lock", "arena_league_item_lock", glm::vec2(0.0f), 0xFFFFFFFFu, 9));
        lock->addChild(
            text("IDS_ARENA_SINGLE_LEAGUE_ITEM_HQ_REQUIRE",
                 {{"&level", std::to_string(SingleArenaLeague::getRequiredHQLevel(league)), {}, false}},
                 130.0f, Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu, {0.0f, -140.0f}));
    } else if (type == ItemType::Passed) {
        UIElement* cover =
            ui_lib::text_area::createTinted("Cover", kItemSize, glm::vec2(0.0f), 0xFF000000u, 0.5f);
        cover->setZOrder(9);
        item->addChild(ui_lib::markOverlay(cover));
    } else if (current) {
        container->addChild(ui_lib::button::create(
            "Btn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color3, "IDS_COMMON_BUTTON_TO_BATTLE",
            [] { PopupPage::show("SingleArenaSelectMultiplierPopup", nullptr); }, {0.0f, 241.0f}));
    }
    return container;
}

UIElement* SingleArenaLeaguesPopup::_createBonusIcon(int kind, const glm::vec2& pos, ItemType type,
                                                     int bonus) {
    char sprite[32];
    std::snprintf(sprite, sizeof(sprite), "arena_icon_att_%d", kind);
    UIElement* icon = ui_lib::image::create(sprite, sprite, pos);
    char title[64];
    char body[64];
    std::snprintf(title, sizeof(title), "IDS_ARENA_SINGLE_LEAGUE_HINT_ATT_%d_TITLE", kind);
    std::snprintf(body, sizeof(body), "IDS_ARENA_SINGLE_LEAGUE_HINT_ATT_%d_TEXT", kind);
    icon->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(title, body, {}), 3, {0.0f, -2.0f},
                                         glm::vec2(0.0f));
    const bool current = type == ItemType::Current;
    UIElement* glow = image(icon, "glow", "glow", glm::vec2(0.0f), current ? 0xFFFF9600u : 0xFF35A2FFu, -1);
    glow->setSize({100.0f, 100.0f});
    char percent[16];
    std::snprintf(percent, sizeof(percent), "%d%%", bonus);
    icon->addChild(ui_lib::text::create(
        "Value", percent, {100.0f, -1.0f},
        lib::textStyle(Font::Name::TahomaRegular, Font::Size::S20, current ? 0xFFFFED72u : 0xFFFFFFFFu),
        {0.0f, 43.0f}, true));
    return icon;
}

void SingleArenaLeaguesPopup::_createLeagueChangeAnimation(uint32_t league, bool isNew, UIElement* card) {
    card->setZOrder(100);
    float x = 0.0f;
    UIElement* old = _createItem(league, x, isNew ? ItemType::Available : ItemType::Current);
    old->setPos(glm::vec2(0.0f), true);
    old->setZOrder(20);
    card->addChild(old);
    // The old look is see-through: the card's own waits unseen until it goes.
    if (UIElement* look = card->getChild("Item"))
        look->setVisible(false);

    const std::string l = std::to_string(league);
    const std::string ll = l + "." + l;
    if (isNew) {
        UIElement* glow = card->getChild("Glow");
        UIElement* button = card->getChild("Btn");
        if (glow)
            glow->setAlpha(0.0f, false);
        if (button)
            button->setAlpha(0.0f, true);
        UIElement* flash =
            ui_lib::text_area::createTinted("Flash", kItemSize, {0.0f, 21.0f}, 0xFFFFD24Au, 0.0f);
        if (UIPImage* look = flash->findProp<UIPImage>())
            look->setAdditive(true);
        flash->setZOrder(3);
        card->addChild(flash);
        addPattern(
            getName(), kAnimNew,
            {step(l + ".Flash", {alpha(1.75f, 2.05f, 1.0f, 0.0f)}),
             step(l + ".Btn", {alpha(2.25f, 2.45f, 0.0f, 1.0f, true)}),
             step(l + ".Glow", {alpha(1.45f, 1.75f, 0.0f, 1.0f), shift({-105.0f, 0.0f}, 0, 1.45f, 1.45f),
                                shift({105.0f, 0.0f}, 2, 1.45f, 1.75f)}),
             step(ll, {new VisibleUIAffector(false, 1.75f)}),
             step(l + ".Item", {new VisibleUIAffector(true, 1.75f)})});
        return;
    }
    if (UIElement* glow = old->getChild("Glow"))
        glow->setZOrder(-30);
    addPattern(getName(), kAnimPrev,
               {step(ll + ".Item", {alpha(0.95f, 1.25f, 1.0f, 0.0f, true, true)}),
                step(ll + ".Btn", {alpha(0.95f, 1.25f, 1.0f, 0.0f, true, true)}),
                step(ll + ".Glow",
                     {alpha(1.15f, 1.45f, 1.0f, 0.0f, true, true), shift({105.0f, 0.0f}, 1, 1.15f, 1.45f)}),
                step(ll, {new VisibleUIAffector(false, 1.95f)}),
                step(l + ".Item", {new VisibleUIAffector(true, 0.95f)})});
}

void SingleArenaLeaguesPopup::_removeAnimations() {
    for (const char* name : {kAnimMain, kAnimNew, kAnimPrev})
        ui_effects::removePattern(getName(), name);
}

void SingleArenaLeaguesPopup::_onShowAnimFinished() {
    const std::string& label = getName();
    if (ui_effects::hasPattern(label, kAnimMain)) {
        const auto alive = getLivenessToken();
        const bool started = ui_effects::start(getRoot(), label, label, kAnimMain,
                                               ui_effects::getEmptyParams(), [alive, this] {
                                                   if (!alive.expired())
                                                       setInputBlocked(false);
                                               });
        if (started) {
            setInputBlocked(true);
            for (const char* name : {kAnimPrev, kAnimNew})
                ui_effects::start(getRoot(), label, label, name, ui_effects::getEmptyParams(), nullptr);
        }
    }
    api::SingleArena* arena = lib::feature();
    if (arena && _canShowCampaignRequirementHint())
        lib::showCampaignRequirementHint(*arena);
}

void SingleArenaLeaguesPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.Header.Line", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Header.HaveResourcesPanel", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Header.HelpBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Header.CloseBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Header.ScaledPanel", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.Scroller", {-50.0f, 0.0f}, true)},
                    nullptr, 0.0f, 0.3f);
}

void SingleArenaLeaguesPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.Header.Line", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Header.HaveResourcesPanel", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Header.HelpBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Header.CloseBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Header.ScaledPanel", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Scroller", {50.0f, 0.0f})});
}

} // namespace single_arena::ui
