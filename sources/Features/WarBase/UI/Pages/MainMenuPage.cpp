#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/PlayerInfo/UI/PlayerInfoUI.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/hud_buttons.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/CommonUI/DownloadPopup.h"
#include "sources/Services/downloader/UI/UIPDownloadState.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_events_marker.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_running_string.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace war_base::ui {
namespace main_menu_page {

using Param = ui_tools::OpenedByCampaignParam;
using Resource = gameAPI::resource::Type;

constexpr unsigned kTopLeft = UIElement::Align::TopLeft;
constexpr unsigned kTopRight = UIElement::Align::TopRight;
constexpr unsigned kBottomLeft = UIElement::Align::BottomLeft;
constexpr unsigned kBottomCenter = UIElement::Align::BottomCenter;
constexpr unsigned kBottomRight = UIElement::Align::BottomRight;
constexpr uint32_t kRowTint = 0xFF48A586u;
constexpr uint32_t kCollectColor = 0xFFFFFF9Fu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kHudButtonsConfig = 52;
constexpr int kGameConfig = 28;
constexpr int kBasicTutorialLastStep = 13;

// Pages that hold queue 17: a page switch makes the next main page before the
// last one closes, and the queue must outlive both.
int& objectsQueueUsers() {
    static int users = 0;
    return users;
}

// The HUD buttons' config entries go by number, 15 to 28.
Param hudParam(int value) {
    return Param(value);
}

plist::Elem remoteConfig(int index) {
    return plist::Elem(config::getNum() > index ? config::get(index) : nullptr);
}

// Puts the element at an offset from one corner of its parent.
UIElement* place(UIElement* elem, unsigned corner, const glm::vec2& pos) {
    elem->setAlignAndAnchor(corner, corner);
    elem->setPos(pos, true);
    return elem;
}

void setIcon(UIElement* button, const char* icon, float scale = 1.0f) {
    if (UIElement* holder = button->getChild("Icon")) {
        holder->removeAllChildren(true);
        holder->addChild(ui_lib::image::create(icon, glm::vec2(0.0f), scale));
    }
}

void setLocalizedText(UIElement* button, const char* key) {
    if (UIElement* text = button->getChild("Text"))
        text->getProp<UIPText>()->setText(ui_tools::localize(key));
}

UIElement* addMarkers(UIElement* button, const std::vector<uint32_t>& possibilities, const glm::vec2& pos,
                      float scale) {
    UIElement* marker = UIPNotification::createForPossibilities(pos, possibilities, -1, scale);
    button->addChild(marker);
    return marker;
}

void onTap(UIElement* button, std::function<void()> action) {
    UIElement* target = button->getChild("Button");
    (target ? target : button)->getProp<UIPButton>()->setClickCallback(std::move(action));
}

std::function<void()> showPopup(const char* name, PopupListener* listener = nullptr) {
    return [name, listener] { PopupPage::show(name, listener); };
}

// A round button of the bottom rows.
UIElement* rowButton(UIElement* content, const char* name, HudButtonSize size, uint32_t tint, const char* key,
                     const char* icon) {
    UIElement* button = createCircleButton(name, size, tint);
    if (key)
        setLocalizedText(button, key);
    setIcon(button, icon);
    content->addChild(button);
    return button;
}

UIElement* flatButton(UIElement* content, const char* name, const char* key, const char* icon) {
    UIElement* button = createFlatButton(content, name, false, key, false);
    if (icon)
        setIcon(button, icon);
    return button;
}

UIElement* addGlow(UIElement* button) {
    UIElement* glow = ui_lib::glow::create("Glow", glm::vec2(100.0f), glm::vec2(0.0f), 0xFFFFC600u, 1.0f);
    glow->setZOrder(-1);
    button->addChild(glow);
    return glow;
}

// Config 6's Discord record, reached; no record is no button.
bool isDiscordUnlocked() {
    uint32_t stage = 0;
    uint32_t mission = 0;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && alliances::api::Alliances::getDiscordUnlockCondition(stage, mission) &&
           campaign->isMissionReached(stage, mission);
}

// Where the alliance button leads: the player's alliance, else the search.
void openAlliances() {
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    if (alliances && alliances->hasAlliance())
        PopupPage::show("AllianceInfoPopup", Page::Params(alliances->getOwnAlliance()), nullptr);
    else
        PopupPage::show("SearchAlliancePopup", nullptr);
}

// The invitation to join stands while the player has no alliance and knows
// of none.
bool wantsAllianceHint() {
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    return alliances && !alliances->hasAlliance() && alliances->getKnownAlliancesCount() == 0;
}

// "hint_arrow" above the button, flipped, holding the invitation to join;
// its box leads where the button does.
void addAllianceHint(UIElement* button) {
    UIElement* arrow = ui_lib::image::create("hint_arrow", "hint_arrow", glm::vec2(0.0f, -45.0f));
    arrow->getProp<UIPImage>()->setFlipY(true);
    button->addChild(arrow);
    UIElement* back = ui_lib::image::create("hint_bkg", "hint_bkg", glm::vec2(0.0f, -20.0f));
    back->getProp<UIPButton>()->setClickCallback(openAlliances);
    arrow->addChild(back);
    ui_lib::text::Info style;
    style.size = Font::Size::S14;
    UIElement* text = ui_lib::text::createLocalized("Text", "IDS_HUD_ALLIANCE_NOTIF",
                                                    glm::vec2(300.0f, -1.0f), style, glm::vec2(0.0f), true);
    back->addChild(text);
    back->setSize(glm::vec2(text->getSize().x + 20.0f, 30.0f));
}

// Outside text: only a non-empty http, https or mailto address is opened.
bool isOpenableUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.size() > std::strlen(scheme) && url.compare(0, std::strlen(scheme), scheme) == 0)
            return true;
    return false;
}

void openDiscord() {
    const std::string url = remoteConfig(kGameConfig).getElem("discord_channel_url").getString("");
    if (isOpenableUrl(url))
        platform::openURL(url.c_str());
}

} // namespace main_menu_page

using namespace main_menu_page;

MainMenuPage::MainMenuPage() = default;

MainMenuPage::~MainMenuPage() = default;

// ---- Creation and closing

config::ConfigMask MainMenuPage::getRequiredContent() const {
    return config::ConfigMask::all();
}

gameAPI::context::Mode MainMenuPage::getContextMode() {
    return gameAPI::context::Mode::Owner;
}

UIElement* MainMenuPage::_createRootElem(const Params& params) {
    if (params.holds<std::function<void()>>())
        mOnShown = params.getValue<std::function<void()>>();
    const gameAPI::context::Mode mode = gameAPI::context::getMode();
    TOLMAR_ASSERT_MSG(mode == gameAPI::context::Mode::Owner, "mode: '%d'", int(mode));
    if (objectsQueueUsers()++ == 0)
        vary::createQueue(kObjectsQueue, {256, 0.01f, 0.05f, "VARY_MAINMENU_OBJECTS_QUEUE"});
    mHoldsObjectsQueue = true;
    return ui_tools::createPageRootElem(getName());
}

void MainMenuPage::_onClose() {
    mPlayerInfo.reset();
    regEvent(kHQRewardApplied, nullptr);
    mOfferRotationTimer.reset();
    mOfferCountdownTimer.reset();
    if (std::exchange(mHoldsObjectsQueue, false) && --objectsQueueUsers() == 0)
        vary::removeQueue(kObjectsQueue);
    vary::clearQueue(kUIEffectsQueue);
}

void MainMenuPage::_onShow() {
    mPlayerInfo = std::make_unique<player_info::ui::PlayerInfoUI>();
    regEvent(kBuilderBought, [this](void*) { _updateNoAdsButton(); });
    regEvent(kShopOfferBought, [this](void* param) { _onEvent(kShopOfferBought, param); });
    regEvent(kStoryQuestsChanged, [this](void*) { _updateStoryQuestsBtn(); });
    regEvent(kStoryQuestChanged, [this](void* param) {
        const auto* quest = static_cast<const quests::api::Quest*>(param);
        if (quest && quest->isFinished())
            _updateStoryQuestsBtn();
    });
    ui_popup_queue::checkStartPopups();
    BasePage::_onShow();
    _createMainMenuContent(_content());
    _lockButtons();
    for (unsigned short id : {kHQRewardApplying, kHQRewardApplied, kLanguageChanged})
        regEvent(id, [this, id](void* param) { _onEvent(id, param); });
}

void MainMenuPage::_onFirstUpdate() {
    ui_popup_queue::showNext();
}

UIElement* MainMenuPage::_content() {
    if (UIElement* content = getRoot()->getChild("Content")) {
        content->removeAllChildren(true);
        return content;
    }
    UIElement* content = ui_tools::createElem("Content", 0, getRoot(), ui_tools::getDefaultAlign(),
                                              ui_tools::getDefaultAnchor());
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    return content;
}

std::vector<String> MainMenuPage::getGroupPaths(unsigned group) const {
    if (group >= kGroupCount)
        return {};
    return {mGroups[group].paths.begin(), mGroups[group].paths.begin() + mGroups[group].count};
}

void MainMenuPage::_addToGroup(unsigned group, UIElement* elem) {
    Group& entry = mGroups[group];
    TOLMAR_ASSERT_MSG(entry.count < kGroupCapacity, "canAdd()");
    String path;
    elem->getPath(path, getRoot());
    entry.paths[entry.count++] = path;
}

// ---- The HUD's elements

void MainMenuPage::_createMainMenuContent(UIElement* content) {
    // A rebuild emptied "Content": nothing may tick on its old elements.
    for (Timer::Owner* timer : {&mSupplyTimer, &mActivityRewardTimer, &mNoAdsTimer, &mQuestsDiscountTimer,
                                &mOfferCountdownTimer, &mOfferRotationTimer})
        timer->reset();
    mOfferButton = nullptr;
    mOfferHideAnimation = nullptr;
    for (Group& group : mGroups)
        group.count = 0;
    // A shade over the whole map by design.
    UIElement* shadow =
        ui_lib::markLight(ui_lib::image::create("page_shadow", "page_shadow", glm::vec2(0.0f)));
    shadow->setZOrder(0);
    content->addChild(shadow);
    shadow->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    _createTopLeft(content);
    _createSideButtons(content);
    _createBottomButtons(content);
    _createEventsMarker(content);
}

// At the screen's left edge, so a notice slides in from off the screen and
// back out; the marker itself stays hidden until the first one plays.
void MainMenuPage::_createEventsMarker(UIElement* content) {
    UIElement* marker = place(ui_lib::empty::create("EventsMarker", glm::vec2(4.0f, 25.0f), glm::vec2(0.0f)),
                              kTopLeft, glm::vec2(ui_tools::getEyebrowOffset(), kEventsMarkerY));
    marker->addChild(place(ui_lib::empty::create("Content", glm::vec2(0.0f, 25.0f), glm::vec2(0.0f)),
                           kTopLeft, glm::vec2(0.0f)));
    marker->setVisible(false);
    content->addChild(marker);
    ui_events_marker::trackMarker(marker);
}

void MainMenuPage::_createTopLeft(UIElement* content) {
    const float eyebrow = ui_tools::getEyebrowOffset();
    if (isHudButtonOpened(hudParam(15))) {
        UIElement* block = mPlayerInfo->build(10);
        content->addChild(block);
        block->setPos(block->getPos() + glm::vec2(eyebrow, 0.0f), true);
        UIElement* marker = addMarkers(block, {149, 79, 150}, glm::vec2(-118.0f, -71.0f), 0.5f);
        UIPNotification::addExtraIcon(marker);
        marker->setZOrder(10);
        _addToGroup(0, block);
    }
    const bool withClose = getKind() != Kind::ModeMap;
    if (withClose) {
        UIElement* close = ui_lib::button::createIcon(
            "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
            [] { BasePage::changePage("ModeMapPage", Params(), kFadeTime); }, glm::vec2(0.0f), false);
        content->addChild(place(close, kTopRight, glm::vec2(eyebrow + 34.0f, 32.0f)));
        _addToGroup(0, close);
    }
    UIElement* resources = ui_tools::createElem("ResourcesPanel", 3, content, UIElement::Align::TopRight,
                                                UIElement::Anchor::TopRight);
    std::vector<Resource> kinds;
    for (const auto& [value, kind] :
         {std::pair{16, Resource::Gold}, {17, Resource::Money}, {18, Resource::Steel}})
        if (isHudButtonOpened(hudParam(value)))
            kinds.push_back(kind);
    UIElement* have = ui_lib::resources::have(kinds, glm::vec2(0.0f));
    resources->addChild(
        place(have, kTopRight, glm::vec2(eyebrow + 10.0f + (withClose ? 63.0f : 0.0f), 22.0f)));
    _addToGroup(0, resources);
    if (getKind() == Kind::WarBase) {
        UIElement* builders = lib::buildersNumberPanel(glm::vec2(0.0f));
        builders->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterRight);
        have->addChild(builders);
    }
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (getKind() == Kind::Campaign && campaign && campaign->getDifficulty() > 1) {
        UIElement* difficulty = createCampaignDifficultPanel(glm::vec2(73.0f, 60.0f));
        content->addChild(difficulty);
        _addToGroup(0, difficulty);
    }

    const supply::api::Supply* supply = supply::api::Supply::get();
    UIElement* supplyButton = nullptr;
    if (isHudButtonOpened(hudParam(19)) && supply && supply->hasUncollectedRewards()) {
        supplyButton =
            place(flatButton(content, "Supply", nullptr, nullptr), kTopLeft, glm::vec2(384.0f, 39.0f));
        addGlow(supplyButton);
        onTap(supplyButton, [this] { _onSupplyTap(); });
        _addToGroup(0, supplyButton);
        regEvent(kSupplyChanged, [this](void* param) { _onEvent(kSupplyChanged, param); });
    }
    UIElement* activity = nullptr;
    if (isHudButtonOpened(hudParam(20))) {
        activity = place(flatButton(content, "ActivityReward", nullptr, nullptr), kTopLeft,
                         glm::vec2(384.0f, 39.0f));
        addGlow(activity);
        onTap(activity, showPopup("ActivityRewardPopup"));
        activity->setVisible(!supplyButton);
        if (!supplyButton) {
            _addToGroup(0, activity);
            regEvent(kActivityRewardChanged,
                     [this](void* param) { _onEvent(kActivityRewardChanged, param); });
        }
    }
    const float slot = supplyButton || activity ? 79.0f : 0.0f;
    if (isHudButtonOpened(hudParam(21))) {
        UIElement* fast = place(
            flatButton(content, "FastReward", "IDS_HUD_BUTTON_FAST_REWARD", "hud_button_icon_fast_reward"),
            kTopLeft, glm::vec2(384.0f + slot, 39.0f));
        addMarkers(fast, {14, 15}, glm::vec2(21.0f, -20.0f), 0.6f);
        onTap(fast, idle_quests::ui::IdleQuestsPopup::open);
        _addToGroup(0, fast);
    }
    UIElement* download = place(flatButton(content, "DownloadState", nullptr, "hud_button_icon_download"),
                                kTopLeft, glm::vec2(463.0f + slot, 39.0f));
    download->getProp<UIPDownloadState>()->setCallbacks(
        [download](bool visible) { download->setVisible(visible); },
        [download](unsigned percent) {
            char text[16];
            std::snprintf(text, sizeof(text), "%u%%", percent);
            UIPText* prop = download->getChild("Text")->getProp<UIPText>();
            if (percent >= 100)
                prop->setColor(0xFFFFFF99u);
            prop->setText(text);
        });
    onTap(download, [] {
        if (downloader::api::getState() == downloader::api::State::Downloading)
            PopupPage::show("DownloadPopup", Params(downloader::ui::DownloadPopup::Param()), nullptr);
    });
    _addToGroup(0, download);
    _updateSupply();
    if (!supplyButton)
        _updateActivityReward();

    mOfferButtonPos = glm::vec2(eyebrow + 45.0f, 236.0f);
    if (isHudButtonOpened(hudParam(22))) {
        const auto offers = _getHudShopOffers();
        if (mShownShopOfferIndex < offers.size()) {
            _createShopOfferButton(content, offers[mShownShopOfferIndex], false);
            _addToGroup(2, mOfferButton);
        } else if (offers.empty() && image_loader::isBusy()) {
            // The offers' pictures may still be on their way.
            regEvent(kImagesLoaded, [this, content](void*) {
                const auto fresh = _getHudShopOffers();
                if (!shop::api::ShopOffersLogic::get() || mShownShopOfferIndex >= fresh.size())
                    return;
                regEvent(kImagesLoaded, nullptr);
                _createShopOfferButton(content, fresh[mShownShopOfferIndex], false);
            });
        }
    }
}

void MainMenuPage::_createSideButtons(UIElement* content) {
    struct Side {
        int param;
        const char* name;
        const char* key;
        const char* icon;
        float y;
        std::vector<uint32_t> markers;
        const char* popup;
        bool listens;
    };
    const Side sides[] = {
        {23, "Mail", "IDS_HUD_BUTTON_MAIL", "hud_button_icon_mail", 204.0f, {57}, "MailListPopup", false},
        {24,
         "Inventory",
         "IDS_HUD_BUTTON_INVENTORY",
         "hud_button_icon_inventory",
         298.0f,
         {51, 52, 53, 123, 124, 54, 55, 56},
         "InventoryPopup",
         false},
        {25,
         "Quests",
         "IDS_HUD_BUTTON_QUESTS",
         "hud_button_icon_quests",
         392.0f,
         {68, 73},
         "RestartingAndCampaignQuestsPopup",
         true},
    };
    for (const Side& side : sides) {
        if (!isHudButtonOpened(hudParam(side.param)))
            continue;
        UIElement* button =
            place(flatButton(content, side.name, side.key, side.icon), kTopRight, glm::vec2(56.0f, side.y));
        addMarkers(button, side.markers, glm::vec2(21.0f, -20.0f), 0.6f);
        onTap(button, showPopup(side.popup, side.listens ? this : nullptr));
        _addToGroup(3, button);
    }
    if (content->getChild("Quests")) {
        regEvent(kSafeBoxChanged, [this](void*) { _updateQuestsBtn(); });
        _updateQuestsBtn();
    }
    const api::WarBase* base = api::WarBase::get();
    const api::DisableAdsLogic* noAds = base ? base->getDisableAdsLogic() : nullptr;
    if (noAds && noAds->isOfferActive()) {
        UIElement* button = place(flatButton(content, "NoAdsButton", nullptr, "hud_button_disable_ads"),
                                  kBottomLeft, glm::vec2(56.0f, 220.0f));
        button->getChild("TextBanner")->setVisible(false);
        addMarkers(button, {76}, glm::vec2(25.0f, -28.0f), 0.6f);
        onTap(button, showPopup("DisableAdsPopup", this));
        _addToGroup(4, button);
        mNoAdsTimer = VantorTimer::create([this] { _updateNoAdsButton(); }, true, "NoAdsButton", 1.0f);
    }
    if (UIElement* shop = createShopButton(15, this)) {
        content->addChild(shop);
        _addToGroup(4, shop);
    }
    // Their markers are read while the HUD is built.
    if (auto* equip = equip_logic::api::getEquipSummonLogic())
        equip->refreshSpecialOffer();
    if (auto* resources = resources_logic::api::ResourcesLogic::get())
        resources->updateCurrentSet();
}

void MainMenuPage::_createBottomButtons(UIElement* content) {
    if (isHudButtonOpened(hudParam(27))) {
        UIElement* units = place(rowButton(content, "UnitsInventory", HudButtonSize::Middle, kRowTint,
                                           "IDS_HUD_BUTTON_UNITS", "hud_button_icon_summon"),
                                 kBottomRight, glm::vec2(181.0f, 51.0f));
        std::vector<uint32_t> markers = {17, 20, 23, 152, 153};
        if (gameAPI::player_gameplay::getType() != gameAPI::player_gameplay::kVYX)
            markers.insert(markers.end(), {60, 64, 62, 66});
        addMarkers(units, markers, glm::vec2(21.0f, -25.0f), 0.6f);
        onTap(units, showPopup("UnitsInventoryPopup"));
        _addToGroup(5, units);
    }
    if (isHudButtonOpened(hudParam(28))) {
        UIElement* battle = place(rowButton(content, "Battle", HudButtonSize::Large, 0xFFFF0000u,
                                            "IDS_HUD_BUTTON_BATTLE", "hud_button_icon_battle"),
                                  kBottomRight, glm::vec2(71.0f, 68.0f));
        std::vector<uint32_t> markers = {10, 89, 94, 140, 14, 15, 109, 141};
        const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
        if (alliances && alliances->isInAllianceWar())
            markers.insert(markers.end(), {110, 111});
        if (getKind() != Kind::Campaign)
            markers.push_back(151);
        addMarkers(battle, markers, glm::vec2(35.0f, -38.0f), 0.6f);
        onTap(battle, [this] { _onAttackButton(); });
        _addToGroup(5, battle);
    }
    if (_isRunningStringShown()) {
        UIElement* ticker = ui_running_string::createElem();
        ticker->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
        content->addChild(ticker);
        ticker->getProp<UIPScreenResizable>()->setCallback(
            [](UIElement* self) {
                self->setSize(glm::vec2(ui_tools::getPageRootSize().x - 400.0f, 30.0f));
                self->setPos(glm::vec2(0.0f, 130.0f), true);
            },
            true);
    }
    // The bottom-right row: each button takes the next free slot.
    const float eyebrow = ui_tools::getEyebrowOffset();
    unsigned row = 0;
    auto nextSlot = [&row, eyebrow] { return glm::vec2(eyebrow + 265.0f + 84.0f * float(row++), 51.0f); };
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    if (alliances && alliances->isUnlockConditionMet()) {
        UIElement* alliance = place(rowButton(content, "Alliance", HudButtonSize::Middle, kRowTint,
                                              "IDS_HUD_BUTTON_ALLIANCE", "hud_button_icon_alliance"),
                                    kBottomRight, nextSlot());
        if (wantsAllianceHint())
            addAllianceHint(alliance);
        onTap(alliance, openAlliances);
        _addToGroup(5, alliance);
        // Joining by a request's answer or creating one tells no event; the
        // popups of those ways close over the page.
        for (unsigned short id : {kAllianceMembersChanged, kAllianceLeft})
            regEvent(id, [this](void*) { _updateAllianceHint(); });
    }
    if (isDiscordUnlocked()) {
        UIElement* discord = place(rowButton(content, "Discord", HudButtonSize::Middle, 0x006E85D3u, nullptr,
                                             "hud_button_icon_discord"),
                                   kBottomRight, nextSlot());
        discord->getChild("TextBanner")->setVisible(false);
        onTap(discord, openDiscord);
        _addToGroup(5, discord);
    }
    const unsigned allianceAndDiscord = row;
    UIElement* story = place(rowButton(content, "StoryQuests", HudButtonSize::Middle, kRowTint,
                                       "IDS_HUD_BUTTON_MODES", "hud_button_icon_story_quests"),
                             kBottomRight, nextSlot());
    addMarkers(story, {144}, glm::vec2(21.0f, -25.0f), 0.6f);
    addMarkers(story, {145}, glm::vec2(21.0f, -25.0f), 0.6f)
        ->getProp<UIPNotification>()
        ->setIcon(ui_lib::image::create("Icon", "attention_yellow", glm::vec2(0.0f), 0.6f));
    onTap(story, showPopup("StoryQuestsPopup"));
    _addToGroup(5, story);
    _updateStoryQuestsBtn();
    if (getKind() == Kind::Campaign)
        _createCampaignButtons(content, allianceAndDiscord);
}

void MainMenuPage::_createCampaignButtons(UIElement* content, unsigned rowButtons) {
    UIElement* map = place(rowButton(content, "GlobalMap", HudButtonSize::Middle, kRowTint,
                                     "IDS_HUD_BUTTON_CAMPAIGN_MAP", "hud_button_icon_campaign_map"),
                           kBottomCenter, glm::vec2(-200.0f, 51.0f));
    onTap(map, showPopup("CampaignGlobalMapPopup"));
    _addToGroup(1, map);
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const bool newDifficulty = campaign && campaign->canGoToNextDifficulty();
    UIElement* attack =
        ui_lib::button::create("AttackRoutineQuestBtn", ui_lib::button::Type(4),
                               ui_lib::button::Color(newDifficulty ? 0 : 3), nullptr, glm::vec2(0.0f, 54.0f));
    ui_lib::button::setText(newDifficulty ? "IDS_CAMPAIGN_NEW_DIFFICULTY_NEXT" : "IDS_COMMON_BUTTON_ATTACK",
                            Font::Size::S22, attack, 1);
    content->addChild(place(attack, kBottomCenter, glm::vec2(0.0f, 54.0f)));
    if (newDifficulty) {
        UIElement* marker = UIPNotification::create(glm::vec2(0.0f, -32.0f), 0.6f);
        UIPNotification::addExtraIcon(marker);
        UIPNotification::setVisible(marker, true);
        attack->addChild(marker);
    }
    _addToGroup(1, attack);
    if (rowButtons == 0)
        return;
    // A narrow screen moves both left of the row, again on every resize.
    const float limit = 1122.0f + 168.0f * float(rowButtons - 1);
    auto layout = [limit](UIElement* self, float x) {
        const float width = ui_tools::getPageRootSize().x;
        const float shift = width < limit ? (width - limit) / 2.0f : 0.0f;
        self->setPos(glm::vec2(shift + x, 51.0f), true);
    };
    map->getProp<UIPScreenResizable>()->setCallback([layout](UIElement* self) { layout(self, -200.0f); },
                                                    true);
    attack->getProp<UIPScreenResizable>()->setCallback([layout](UIElement* self) { layout(self, 0.0f); },
                                                       true);
}

UIElement* MainMenuPage::createShopButton(int x, PopupListener* listener) {
    if (!isHudButtonOpened(hudParam(26)))
        return nullptr;
    UIElement* shop = createCircleButton("Shop", HudButtonSize::Large, 0xFF00CCFFu);
    setLocalizedText(shop, "IDS_HUD_BUTTON_SHOP");
    setIcon(shop, "hud_button_icon_shop");
    place(shop, kBottomLeft, glm::vec2(float(x) + 56.0f, 68.0f));
    std::vector<uint32_t> markers = {42, 146, 43};
    if (shop::api::Shop::isTabVisible("discount"))
        markers.insert(markers.end(), {44, 45, 46, 47, 48, 49});
    if (shop::api::Shop::isTabVisible("progress"))
        markers.insert(markers.end(), {81, 82});
    addMarkers(shop, markers, glm::vec2(35.0f, -38.0f), 0.6f);
    onTap(shop, showPopup(shop::ui::ShopByHardPopupParams::getPageName(), listener));
    return shop;
}

void MainMenuPage::_lockButtons() {
    UIElement* root = getRoot();
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    const bool basicPassed =
        tutorial && (tutorial->isCompleted() || tutorial->getGlobalStep() > kBasicTutorialLastStep);
    if (UIElement* summon = root->getChildByPath("Content.Summon"))
        summon->getProp<UIPButtonLock>()->lockUntil(6);
    if (basicPassed)
        return;
    for (const char* path : {"Content.Supply", "Content.FastReward", "Content.Shop", "Content.Offer",
                             "Content.Events", "Content.Mail", "Content.Inventory", "Content.Arsenal",
                             "Content.AdditionalBuilder", "Content.PlayerInfoUI.Avatar",
                             "Content.PlayerInfoUI.Avatar.VipIcon", "Content.Quests", "Content.StoryQuests"})
        if (UIElement* elem = root->getChildByPath(path))
            elem->getProp<UIPButtonLock>()->lockUntil(kBasicTutorialLastStep);
}

// ---- Updaters

void MainMenuPage::_updateSupply() {
    mSupplyTimer.reset();
    UIElement* button = getRoot()->getChildByPath("Content.Supply");
    if (!button)
        return;
    const supply::api::Supply* supply = supply::api::Supply::get();
    if (!supply || !supply->hasUncollectedRewards()) {
        if (UIElement* activity = getRoot()->getChildByPath("Content.ActivityReward")) {
            activity->setVisible(true);
            regEvent(kActivityRewardChanged,
                     [this](void* param) { _onEvent(kActivityRewardChanged, param); });
        }
        button->destroy();
        _updateActivityReward();
        return;
    }
    const gameAPI::Reward reward = supply->getReward(supply->getCurrentRewardIndex());
    const gameAPI::Resources resources = reward.getResources();
    const bool collectable = supply->canCollectCurrentReward();
    if (resources.size() > 0) {
        const Resource kind = resources.at(0).type;
        setIcon(button, ui_lib::resources::getIconName(kind).c_str(), 0.5f);
        UIElement* icon = button->getChild("Icon");
        icon->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(kind), 2, glm::vec2(0.0f, -6.0f),
                                             glm::vec2(0.0f));
        icon->setDisabled(collectable, true);
    }
    UIElement* text = button->getChild("Text");
    if (collectable) {
        text->getProp<UIPText>()->setColor(kCollectColor);
        text->getProp<UIPText>()->setText(ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"));
    } else {
        text->getProp<UIPText>()->setColor(kWhite);
        auto tick = [text] {
            const supply::api::Supply* current = supply::api::Supply::get();
            const uint32_t seconds = current && current->hasUncollectedRewards()
                                         ? current->getSecondsToReward(current->getCurrentRewardIndex())
                                         : 0;
            text->getProp<UIPText>()->setText(ui_tools::timeToShortString(seconds, false).data());
        };
        tick();
        mSupplyTimer = VantorTimer::create(tick, true, "Supply", 1.0f);
    }
    button->getChild("Glow")->setVisible(collectable);
    button->getChild("Button")->setDisabled(!collectable, true);
}

void MainMenuPage::_onSupplyTap() {
    supply::api::Supply* supply = supply::api::Supply::get();
    if (!supply || !supply->canCollectCurrentReward())
        return;
    const gameAPI::Reward reward = supply->getReward(supply->getCurrentRewardIndex());
    if (!reward.isEmpty())
        PopupPage::show("RewardPopup", Params(reward), nullptr);
    supply->collectCurrentReward();
}

void MainMenuPage::_updateActivityReward() {
    mActivityRewardTimer.reset();
    UIElement* button = getRoot()->getChildByPath("Content.ActivityReward");
    if (!button)
        return;
    const activity_reward::api::ActivityReward* activity = activity_reward::api::ActivityReward::get();
    if (!activity || !activity->isActive()) {
        button->destroy();
        return;
    }
    const int current = activity->getCurrentItemIndex();
    const int index = current < 0 ? 0 : current;
    if (index >= activity->getItemsCount()) {
        button->destroy();
        return;
    }
    const gameAPI::Resources resources = activity->getReward(index, false).getResources();
    if (resources.size() == 0) {
        button->destroy();
        return;
    }
    setIcon(button, ui_lib::resources::getIconName(resources.at(0).type).c_str(), 0.5f);
    const bool collectable = activity->canCollectReward(index, false);
    UIPText* text = button->getChild("Text")->getProp<UIPText>();
    if (collectable) {
        text->setColor(kCollectColor);
        text->setText(ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"));
    } else {
        text->setColor(kWhite);
        auto tick = [text, index] {
            const activity_reward::api::ActivityReward* live = activity_reward::api::ActivityReward::get();
            const uint32_t seconds =
                live ? std::min(live->getTimeToNextDay(), live->getTimeToCollect(index)) : 0;
            text->setText(ui_tools::timeToShortString(seconds, false).data());
        };
        tick();
        mActivityRewardTimer = VantorTimer::create(tick, true, "ActivityReward", 1.0f);
    }
    button->getChild("Glow")->setVisible(collectable);
}

void MainMenuPage::_updateQuestsBtn() {
    mQuestsDiscountTimer.reset();
    UIElement* button = getRoot()->findChild("Quests");
    if (!button)
        return;
    if (UIElement* old = button->getChild("discount_time"))
        old->destroy();
    const quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    unsigned soonest = quests::api::QuestsLogic::kSafeBoxCount;
    uint32_t soonestLeft = 0;
    for (unsigned i = 0; quests && i < quests::api::QuestsLogic::kSafeBoxCount; ++i) {
        const rewards_logic::api::SafeBox* box = quests->getSafeBox(i);
        const uint32_t left = box ? box->getSaleSecondsLeft() : 0;
        if (!box || !box->isSaleActive() || left == 0 || box->isOpened())
            continue;
        if (soonest == quests::api::QuestsLogic::kSafeBoxCount || left < soonestLeft) {
            soonest = i;
            soonestLeft = left;
        }
    }
    if (soonest == quests::api::QuestsLogic::kSafeBoxCount)
        return;
    UIElement* banner =
        ui_lib::image::create("discount_time", "hud_button_text_banner", glm::vec2(0.0f, 7.0f));
    banner->getProp<UIPImage>()->setColor(0xFFFF0000u);
    banner->setAlpha(0.7f, true);
    banner->setZOrder(10);
    button->addChild(banner);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S14;
    UIElement* text =
        ui_lib::text::create("Text", "", glm::vec2(100.0f, -1.0f), style, glm::vec2(0.0f), true);
    banner->addChild(text);
    // The safe is looked up at each tick: the quests may replace it.
    auto tick = [text, soonest] {
        const quests::api::QuestsLogic* live = quests::api::QuestsLogic::get();
        const rewards_logic::api::SafeBox* box = live ? live->getSafeBox(soonest) : nullptr;
        const uint32_t left = box ? box->getSaleSecondsLeft() : 0;
        text->getProp<UIPText>()->setText(ui_tools::timeToShortString(left, false).data());
    };
    tick();
    mQuestsDiscountTimer = VantorTimer::create(tick, true, "QuestsDiscount", 1.0f);
}

void MainMenuPage::_updateNoAdsButton() {
    UIElement* button = getRoot() ? getRoot()->getChildByPath("Content.NoAdsButton") : nullptr;
    const api::WarBase* base = api::WarBase::get();
    const api::DisableAdsLogic* noAds = base ? base->getDisableAdsLogic() : nullptr;
    const bool running = noAds && noAds->isOfferActive();
    if (button)
        button->setVisible(running);
    if (!running)
        mNoAdsTimer.reset();
}

void MainMenuPage::_updateStoryQuestsBtn() {
    UIElement* button = getRoot() ? getRoot()->findChild("StoryQuests") : nullptr;
    if (!button)
        return;
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    button->setVisible(quests && quests->getStoryQuests().hasQuests());
}

void MainMenuPage::_updateAllianceHint() {
    UIElement* button = getRoot() ? getRoot()->getChildByPath("Content.Alliance") : nullptr;
    if (!button)
        return;
    UIElement* hint = button->getChild("hint_arrow");
    if (hint && !wantsAllianceHint())
        hint->destroy();
    else if (!hint && wantsAllianceHint())
        addAllianceHint(button);
}

// ---- Events and input

void MainMenuPage::_onEvent(unsigned short id, void*) {
    switch (id) {
    case kSupplyChanged:
        _updateSupply();
        break;
    case kActivityRewardChanged:
        _updateActivityReward();
        break;
    case kShopOfferBought:
        // The button moves on at the timer's next update.
        if (mOfferRotationTimer.isActive())
            mOfferRotationTimer.advance(3600.0f);
        break;
    case kHQRewardApplying:
        InGameNotification::setPausedAll(true);
        break;
    case kHQRewardApplied:
        ui_popup_queue::setPaused(true);
        BasePage::changePage("WarBasePage", Params(), kFadeTime);
        break;
    default:
        break;
    }
}

void MainMenuPage::onPopupClosed(const std::string& name, const Params&) {
    ui_popup_queue::showNext();
    units_logic::api::applyUnitsChanges();
    if (name == "AdditionalBuilderPopup" || name == "DisableAdsPopup")
        _updateNoAdsButton();
    _updateAllianceHint();
}

void MainMenuPage::onBackButtonPressed() {
    if (!_isInputAllowed())
        return;
    YesNoDialog::DialogButton buttons[] = {
        {0, ui_tools::localize("IDS_COMMON_BUTTON_YES"),
         [] {
             platform::exitApplication();
             return YesNoDialog::CloseAnimated;
         }},
        {3, ui_tools::localize("IDS_COMMON_BUTTON_NO")},
    };
    YesNoDialog::PopupParam param(1, "IDS_APP_EXIT_TITLE", "IDS_APP_EXIT_TEXT", buttons, 2, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Params(pointer), nullptr);
}

UIElement* MainMenuPage::getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) {
    UIElement* root = getRoot();
    UIElement* target = nullptr;
    if (tag == "safe") {
        target = root->getChildByPath("Content.Quests");
    } else if (item.getType() == gameAPI::RewardItem::Type::Unit) {
        target = root->getChildByPath("Content.UnitsInventory");
    } else if (item.getType() == gameAPI::RewardItem::Type::Resource) {
        Resource kind = item.getResource().type;
        if (gameAPI::resource::isPerMinuteResource(kind))
            kind = gameAPI::resource::getPerMinuteBase(kind);
        if (kind == Resource::PlayerExp) {
            UIElement* block = mPlayerInfo ? mPlayerInfo->getRoot() : nullptr;
            target = block ? block->getChild("Avatar") : nullptr;
        } else {
            const std::string path = std::string("Content.ResourcesPanel.HaveResourcesPanel.") +
                                     gameAPI::resource::typeToString(kind) + ".Icon";
            target = root->getChildByPath(path.c_str());
        }
    }
    return target ? target : root->getChildByPath("Content.Inventory");
}

void MainMenuPage::_onAttackButton() {
    if (isAttackButtonOpensModes())
        PopupPage::show("ChooseGameModePopup", nullptr);
    else
        BasePage::changePage("CampaignPage", Params(), kFadeTime);
}

bool MainMenuPage::isAttackButtonOpensModes() {
    // Without the setting the button always opens the modes.
    const plist::Elem record = [] {
        const config::OptionalKeys optional;
        return remoteConfig(kHudButtonsConfig).getElem("attack_button_opens_briefing_before_mission");
    }();
    if (!record.isValid())
        return true;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const int stage = record.getElem("stage").getInt(0);
    return campaign && stage >= 1 &&
           campaign->isMissionReached(uint32_t(stage - 1), uint32_t(record.getElem("mission").getInt(0)));
}

void MainMenuPage::_onHUDShown() {
    tournaments_logic::ui::lib::showTournamentsChanges();
    if (ui_running_string::getQueuedCount() > 0)
        ui_running_string::start();
    ui_events_marker::start();
    if (quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get())
        quests->getDailyQuests().showNextBanner();
    updateQuestsMarkers();
}

} // namespace war_base::ui
