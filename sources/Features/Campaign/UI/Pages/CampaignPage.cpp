#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"
#include "sources/Features/Campaign/UI/Popups/campaign_popups.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Packs/Pack.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_anim.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>

namespace campaign::ui {

namespace {

constexpr const char* kSavedMission = "current_mission";
constexpr const char* kSavedStage = "current_stage";
constexpr unsigned short kSpiesArrived = 222;
constexpr unsigned short kSpiesChanged = 223;
constexpr unsigned kFaction = 2;
constexpr int32_t kFactionMission = 10;
constexpr uint32_t kBannerPlate = 0xFFFFE798u;
constexpr uint32_t kBannerText = 0xFF282014u;
constexpr int kSpyMarkerKind = 3;

// A light plate with its shadow and a "Title" text: the map's labels.
UIElement* banner(const char* name, const char* key, const std::vector<UIPLocalizable::FormatParam>& params,
                  const glm::vec2& pos) {
    UIElement* plate = ui_lib::line::create(name, glm::vec2(220.0f, 34.0f), pos, kBannerPlate, 1.0f);
    // The shadow falls behind the plate, not over its title.
    UIElement* shadow =
        ui_lib::line::create("Shadow", glm::vec2(220.0f, 34.0f), glm::vec2(3.0f, 3.0f), 0xFF000000u, 0.6f);
    shadow->setZOrder(-1);
    plate->addChild(shadow);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S80;
    style.pointSize = 17;
    style.color = kBannerText;
    UIElement* title = ui_lib::text::createLocalized("Title", key, params, glm::vec2(210.0f, -1.0f), style,
                                                     glm::vec2(0.0f), true);
    title->setZOrder(1);
    plate->addChild(title);
    return plate;
}

UIElement* pin(const char* name, const glm::vec2& pos, float scale, bool ahead) {
    UIElement* elem = ui_lib::image::create(name, "campaign_mission_pin", pos, scale);
    elem->setZOrder(CampaignPage::kPinZOrder);
    if (ahead)
        elem->getProp<UIPImage>()->setColor(CampaignPage::kAheadTint);
    return elem;
}

// Scrolls the map so that the element, which stands from the map's middle,
// is in the middle of the scroller.
void centreOn(UIElement* scroller, const UIElement* map, const UIElement* element) {
    const glm::vec2 onMap = element->getAbsCenter() - map->getAbsPos();
    scroller->getProp<UIPScroller>()->scrollTo(onMap - scroller->getSize() * 0.5f);
}

glm::vec2 coordAt(const std::vector<glm::vec2>& coords, int entry) {
    return entry >= 0 && size_t(entry) < coords.size() ? coords[size_t(entry)] : glm::vec2(0.0f);
}

void showLockToast(int mission) {
    const std::string text = ui_tools::localizeWithParams(
        "IDS_MODE_MAP_LOCK_WARNING_CAMPAIGN",
        {{"&stage", "3", {}, false}, {"&mission", std::to_string(mission), {}, false}});
    InGameNotification::show(text.c_str());
}

// The packs follow the campaign's country, so they are asked afresh.
class CreatorCampaignPage : public GamePageCreator {
public:
    CreatorCampaignPage() : GamePageCreator(CampaignPage::ParamTypes::ids()) {
        PagePrerequisites::_reg(this);
    }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new CampaignPage(); }
    UniParam<128u> getCreationParam() const override {
        return UniParam<128u>(CampaignPage::getRequiredPacks());
    }

private:
    std::string mName = CampaignPage::getPageName();
    std::string mCategory;
};

} // namespace

void registerPages() {
    static CreatorCampaignPage creator;
    // The page opens its popups by name.
    registerPopups();
}

std::vector<String> CampaignPage::getRequiredPacks() {
    std::vector<String> packs = {"common_0", "common", "campaign"};
    const api::Campaign* campaign = api::Campaign::get();
    const std::string region =
        campaign ? lib::getRegionPackName(gameAPI::Country(campaign->getCurrentCountry())) : std::string();
    if (!region.empty()) {
        packs.emplace_back(region.c_str());
        return packs;
    }
    for (const std::string& name : lib::getAllRegionPackNames())
        packs.emplace_back(name.c_str());
    return packs;
}

std::vector<glm::vec2> CampaignPage::loadCoords(const char* format, gameAPI::Country country) {
    std::vector<glm::vec2> coords;
    PacksManager* packs = PacksManager::find();
    if (!packs || country >= gameAPI::Country::Num)
        return coords;
    const String name(format, gameAPI::countryToString(country));
    Pack* owner = nullptr;
    packs->forEachPack([&](Pack* pack) {
        if (!owner && pack->hasAsset(name))
            owner = pack;
    });
    if (!owner)
        return coords;
    unsigned size = 0;
    void* data = owner->loadAsset(name, &size);
    if (!data)
        return coords;
    plist::Element* tree = plist::loadFromMemory(data, size);
    tolmar_free(data);
    const plist::Elem coordsElem = plist::Elem(tree).getElem("coords");
    if (TOLMAR_SOFT_ASSERT(coordsElem.isValid()))
        for (unsigned i = 0; i < coordsElem.getNumElems(); ++i) {
            const plist::Elem entry = coordsElem.getElemAt(i);
            coords.emplace_back(float(entry.getElem("x").getFloat(0.0f)) * 0.5f,
                                float(entry.getElem("y").getFloat(0.0f)) * 0.5f);
        }
    plist::destroyElement(tree);
    return coords;
}

CampaignPage::~CampaignPage() {
    mSpies.clear();
    mPinAnimTimer.reset();
}

// ---- Building

void CampaignPage::_onShow() {
    MainMenuPage::_onShow();
    UIElement* root = getRoot();
    if (isAttackButtonOpensModes())
        if (UIElement* close = root->getChildByPath("Content.CloseBtn"))
            close->getProp<UIPButton>()->setClickCallback([] {
                if (isAttackButtonOpensModes() && !war_base::ui::ChooseGameModePopup::isBattleStarted())
                    ui_popup_queue::add(war_base::ui::ChooseGameModePopup::getPageName(),
                                        ui_popup_queue::Priority(1));
                BasePage::changePage(war_base::ui::ModeMapPage::getPageName(), Params(), kFadeTime);
            });
    if (UIElement* quest = root->getChildByPath("Content.AttackRoutineQuestBtn"))
        quest->getProp<UIPButton>()->setClickCallback([this] { _attackCampaign(); });

    UIElement* background = ui_lib::image::create("Background", "background", glm::vec2(0.0f));
    background->setZOrder(-100);
    background->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) { elem->setSize(render::get()->getScreenSize()); }, true);
    root->addChild(background);

    api::Campaign* campaign = api::Campaign::get();
    mPinAnim = false;
    if (campaign) {
        if (_isNewStage()) {
            mSlidesPending = true;
            PopupPage::show(CampaignGlobalMapPopup::getPageName(), nullptr);
        } else {
            const plist::Elem saved = campaign->getSavedData(kSavedMission);
            const int32_t current = campaign->getCurrentMissionIndex();
            if (!saved.isValid()) {
                campaign->setSavedData(int64_t(current), kSavedMission);
            } else if (saved.getInt(0) < current) {
                campaign->setSavedData(int64_t(current), kSavedMission);
                mPinAnim = current != 0;
            }
        }
    }

    const gameAPI::Country country =
        campaign ? gameAPI::Country(campaign->getCurrentCountry()) : gameAPI::Country::Num;
    UIElement* map = _createMap(country);
    UIElement* current = nullptr;
    UIElement* start = nullptr;
    if (campaign) {
        _createPins(map, country, current, start);
        if (unsigned(country) == kFaction)
            _createFactionLabels(map, campaign->getCurrentMissionIndex());
    }
    _recreateSpies(map);

    UIElement* scroller =
        ui_lib::scroller::create("Scroller", render::get()->getScreenSize(), glm::vec2(0.0f));
    scroller->getProp<UIPScroller>()->addElement(map);
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [map](UIElement* elem) {
            const glm::vec2 screen = render::get()->getScreenSize();
            elem->setSize(glm::vec2(std::min(screen.x, map->getSize().x), screen.y));
            elem->getProp<UIPScroller>()->refreshKeepOffset();
        },
        true);
    background->addChild(scroller);
    if (current)
        centreOn(scroller, map, current);

    if (mPinAnim && current && start)
        _addPinAnim(current, start);
    else
        mPinAnim = false;

    regEvent(kSpiesArrived, [this](void* param) { _onEvent(kSpiesArrived, param); });
    regEvent(kSpiesChanged, [this](void* param) { _onEvent(kSpiesChanged, param); });
    if (campaign)
        war_base::ui::ModeMapPage::_showCampaignRequirementHint(*campaign);
}

UIElement* CampaignPage::_createMap(gameAPI::Country country) {
    UIElement* map = ui_lib::empty::create("Map", glm::vec2(0.0f), glm::vec2(0.0f));
    ui_tools::setAlign(map, 0);
    ui_tools::setAnchor(map, 0);
    if (country >= gameAPI::Country::Num)
        return map;
    std::vector<Material*> tiles;
    for (int n = 0;; ++n) {
        Material* tile = Material::get(String("map_%s_%d", gameAPI::countryToString(country), n).data());
        if (!tile)
            break;
        tiles.push_back(tile);
    }
    if (tiles.empty())
        return map;
    const float width = tiles.front()->getPixelSize().x;
    const size_t columns = std::max<size_t>(tiles.size() / 2, 1);
    glm::vec2 extent(0.0f);
    ui_tools::AlignScope scope(0, 0);
    for (size_t index = 0; index < tiles.size(); ++index) {
        const glm::vec2 pos(width * float(index % columns), width * float(index / columns));
        UIElement* tile = ui_lib::image::create(
            String("map_%s_%d", gameAPI::countryToString(country), int(index)).data(), pos);
        tile->setSize(glm::vec2(width));
        map->addChild(tile);
        extent = glm::max(extent, pos + glm::vec2(width));
    }
    map->setSize(extent);
    return map;
}

void CampaignPage::_createPins(UIElement* map, gameAPI::Country country, UIElement*& current,
                               UIElement*& start) {
    const api::Campaign& campaign = *api::Campaign::get();
    const bool tutorial = unsigned(country) <= 1;
    const int spacing = tutorial ? 5 : 2;
    const int missions = int(campaign.getMissionsCount());
    const int k = campaign.getCurrentMissionIndex();
    const int extra = tutorial ? 1 : 0;
    const bool vyx = gameAPI::player_gameplay::getType() == gameAPI::player_gameplay::kVYX;
    // VYX plays the first tutorial's first three missions in its lessons, so
    // its map starts at the fourth; a player standing on one of the three
    // still sees it, and those after it.
    const int first = unsigned(country) == 0 && vyx ? std::clamp(k, 0, 3) : 0;
    const int last = missions - 1 + extra;
    const std::vector<glm::vec2> coords = loadCoords("coord_%s", country);

    for (int i = first; i <= last; ++i) {
        const bool boss = i < missions && campaign.getMissionInfo(i).isBoss;
        const bool big = i == k || (boss && i >= k);
        UIElement* point = pin(("Point_" + std::to_string(i)).c_str(), coordAt(coords, spacing * i),
                               big ? 0.5f : 0.25f, i > k);
        map->addChild(point);
        if (i != 0 && i > first)
            for (int entry = spacing * i - 1; entry >= spacing * i - spacing + 1; --entry)
                map->addChild(pin("Dot", coordAt(coords, entry), 0.25f, i > k));
        if (i == k) {
            UIElement* waves = ui_lib::image::create("Waves", "campaign_waves", glm::vec2(0.0f));
            waves->setZOrder(-1);
            point->addChild(waves);
            UIElement* flag =
                ui_lib::image::create("Banner", "campaign_icon_complete", glm::vec2(0.0f, -40.0f));
            flag->setZOrder(2);
            point->addChild(flag);
            point->addChild(ui_lib::image::create("Shadow", "campaign_icon_shadow", glm::vec2(0.0f), 1.2f));
            const unsigned stage = lib::toDisplayStageNumber(campaign.getCurrentStageIndex());
            unsigned mission = lib::toDisplayMissionNumber(country, unsigned(k));
            if (vyx && stage == 1 && mission > 3)
                mission -= 3;
            // Wide enough for the longest stage and mission at the style's
            // own size, which a narrower box would shrink past reading.
            UIElement* plate =
                ui_lib::line::create(glm::vec2(200.0f, 30.0f), glm::vec2(0.0f, -60.0f), 0xFF000000u, 0.4f);
            ui_lib::text::Info style;
            style.font = Font::Name::TahomaBold;
            style.size = Font::Size::S17;
            plate->addChild(ui_lib::text::createLocalized("IDS_CAMPAIGN_GLOBAL_MAP_CURRENT_MISSION",
                                                          {{"&stage", std::to_string(stage), {}, false},
                                                           {"&mission", std::to_string(mission), {}, false}},
                                                          glm::vec2(190.0f, -1.0f), style, glm::vec2(0.0f),
                                                          true));
            flag->addChild(plate);
            current = point;
        } else if (i < k) {
            point->addChild(ui_lib::image::create("Flag", "campaign_flag", glm::vec2(0.0f), 0.7f));
        } else if (boss) {
            point->addChild(ui_lib::image::create("Active", "campaign_icon_active", glm::vec2(0.0f), 0.6f));
            point->addChild(
                ui_lib::image::create("ActiveShadow", "campaign_icon_shadow", glm::vec2(0.0f), 0.7f));
        }
        if (i == last && tutorial)
            point->addChild(banner("Label",
                                   unsigned(country) == 0 ? "IDS_CAMPAIGN_MAP_BANNER_TUTORIAL_1"
                                                          : "IDS_CAMPAIGN_MAP_BANNER_TUTORIAL_2",
                                   {}, glm::vec2(0.0f, 60.0f)));
        if (i == k - 1 && mPinAnim)
            start = point;
    }
}

void CampaignPage::_createFactionLabels(UIElement* map, int32_t missionIndex) {
    // The map's children stand from its middle; the labels lie on the map, at
    // fractions of its size from its top left.
    const glm::vec2 size = map->getSize();
    const glm::vec2 factionPos = size * glm::vec2(0.3f, 0.7f) - size * 0.5f;
    const glm::vec2 portPos = size * glm::vec2(0.7f, 0.7f) - size * 0.5f;
    UIElement* faction = banner("FactionLabel", "IDS_CAMPAIGN_FACTION_NAME", {}, factionPos);
    UIElement* port = banner("PortLabel", "IDS_MODE_MAP_BUILDING_PORT", {}, portPos);
    const bool open = missionIndex >= kFactionMission;
    UIElement* factionButton = ui_lib::empty::create("Button", glm::vec2(250.0f, 150.0f), glm::vec2(0.0f));
    factionButton->getProp<UIPButton>()->setClickCallback([open] {
        if (open)
            BasePage::changePage("CampaignFactionPage", Params(), kFadeTime);
        else
            showLockToast(10);
    });
    faction->addChild(factionButton);
    UIElement* portButton = ui_lib::empty::create("Button", glm::vec2(250.0f, 150.0f), glm::vec2(0.0f));
    portButton->getProp<UIPButton>()->setClickCallback([] { showLockToast(20); });
    port->addChild(portButton);
    map->addChild(faction);
    map->addChild(port);
    if (!open)
        return;
    for (int i = 0; i < 5; ++i) {
        const glm::vec2 pos = factionPos + glm::vec2(0.0f, -60.0f * float(i + 1));
        map->addChild(pin("Point_X", pos, i == 0 ? 1.0f : 0.25f, false));
    }
}

void CampaignPage::_addPinAnim(UIElement* current, UIElement* start) {
    UIElement* bannerElem = current->getChild("Banner");
    UIElement* shadow = current->getChild("Shadow");
    const glm::vec2 back = start->getPos() - current->getPos();
    for (UIElement* elem : {bannerElem, shadow})
        if (elem)
            elem->setPos(elem->getPos() + back, true);
    if (bannerElem)
        if (UIElement* line = bannerElem->getChild("Line"))
            line->setAlpha(0.0f, true);
    if (UIElement* waves = current->getChild("Waves"))
        waves->setSize(waves->getSize() * 0.1f);
    UIElement* dust = ui_lib::empty::create("Dust", glm::vec2(120.0f), glm::vec2(0.0f));
    const int dustAnim = ui_anim::load(ui_anim::DustWave);
    if (dustAnim >= 0) {
        // The use goes with the dust, after its frames (attached before them):
        // a use kept past the engine's stop would name frames the next start
        // no longer has.
        dust->getProp<UIPDestroyCallback>()->setCallback(
            [dustAnim](UIElement*) { ui_anim::unload(dustAnim); });
        dust->getProp<UIPImageAnim>()->play(dustAnim, true);
    }
    start->addChild(dust);
    start->addChild(ui_lib::image::create("Waves", "campaign_waves", glm::vec2(0.0f)));
    if (UIElement* flag = start->getChild("Flag"))
        flag->setAlpha(0.0f, false);
    start->setSize(start->getSize() * 2.0f);
    current->setSize(current->getSize() * 0.5f);

    String currentPath;
    String startPath;
    current->getPath(currentPath, getRoot());
    start->getPath(startPath, getRoot());
    const std::string cur = currentPath.data();
    const std::string from = startPath.data();
    ui_effects::removePattern(getName(), "Anim");
    ui_effects::EffectInfo info(getName(), "Anim");
    auto add = [&info](std::string path, std::vector<UIAffectorsWrapper::UIAffector*> affectors) {
        ui_effects::Step step;
        step.elementPath = std::move(path);
        step.affectors = std::move(affectors);
        info.steps.push_back(std::move(step));
    };
    add(cur + ".Banner", {new PositionUIAffector(-back, true, TimeRange::SineOut, 0.0f, 0.5f),
                          new ScaleUIAffector(true, TimeRange::SineIn, false, 2.0f, 2.2f, 1.0f, 1.2f),
                          new ScaleUIAffector(true, TimeRange::SineOut, false, 2.2f, 2.4f, 1.2f, 1.0f),
                          new PlaySFXUIAffector("Campaign_Pin_Update", 0.0f)});
    add(cur + ".Shadow", {new PositionUIAffector(-back, true, TimeRange::SineOut, 0.0f, 0.5f)});
    add(cur + ".Banner.Line", {new AlphaUIAffector(true, false, TimeRange::Linear, 1.5f, 2.0f, 0.0f, 1.0f)});
    add(cur + ".Waves", {new ScaleUIAffector(false, TimeRange::Linear, false, 1.5f, 2.0f, 1.0f, 10.0f)});
    add(from + ".Flag", {new AlphaUIAffector(false, false, TimeRange::Linear, 1.5f, 2.0f, 0.0f, 1.0f)});
    add(from + ".Waves", {new AlphaUIAffector(false, false, TimeRange::Linear, 1.5f, 2.0f, 1.0f, 0.0f)});
    add(from + ".Dust", {new VisibleUIAffector(true, 0.0f), new VisibleUIAffector(false, 3.13f)});
    ui_effects::addPattern(info);
}

// ---- Showing

void CampaignPage::_runShowUIEffect() {
    auto onFinish = [this, alive = getLivenessToken()] {
        if (!alive.expired())
            _onShowHUDFinished();
    };
    if (_startUIEffect("ShowHUD", std::move(onFinish)))
        setInputBlocked(true);
    else
        _onShowHUDFinished();
}

void CampaignPage::_onShowHUDFinished() {
    if (!mPinAnim) {
        _onShowFinished();
        return;
    }
    mPinAnimTimer = VantorTimer::create(
        [this] {
            setInputBlocked(false);
            auto onFinish = [this, alive = getLivenessToken()] {
                if (!alive.expired())
                    _onShowFinished();
            };
            if (_startUIEffect("Anim", std::move(onFinish)))
                _onPinAnimStarted();
            else
                _onShowFinished();
        },
        false, "", kPinAnimDelay);
}

void CampaignPage::_onShowFinished() {
    setInputBlocked(false);
    _onHUDShown();
    updateQuestsMarkers();
}

void CampaignPage::_onHUDShown() {
    video_ads::ui::lib::tryShowMegaForceAd(0, nullptr, false);
}

bool CampaignPage::_isNewStage() {
    api::Campaign* campaign = api::Campaign::get();
    if (!campaign)
        return false;
    const uint32_t stage = campaign->getCurrentStageIndex();
    const plist::Elem saved = campaign->getSavedData(kSavedStage);
    if (!saved.isValid()) {
        campaign->setSavedData(int64_t(stage), kSavedStage);
        return false;
    }
    return uint32_t(saved.getInt(0)) < stage;
}

void CampaignPage::onPopupClosed(const std::string& name, const Params& params) {
    MainMenuPage::onPopupClosed(name, params);
    if (name.find(CampaignGlobalMapPopup::getPageName()) == std::string::npos || !mSlidesPending)
        return;
    mSlidesPending = false;
    const api::Campaign* campaign = api::Campaign::get();
    if (campaign && campaign->getDifficulty() == 1 && campaign->getCurrentCountry() <= 47) {
        CampaignSlidesPopup::setCountry(gameAPI::Country(campaign->getCurrentCountry()));
        PopupPage::show(CampaignSlidesPopup::getPageName(), nullptr);
    }
}

void CampaignPage::_onClose() {
    MainMenuPage::_onClose();
    mSpies.clear();
}

// ---- Events and the attack entry

void CampaignPage::_onEvent(unsigned short id, void* param) {
    if (id == kSpiesArrived || id == kSpiesChanged)
        if (UIElement* map = getRoot()->getChildByPath("Background.Scroller"))
            if (UIElement* content = map->findChild("Map"))
                _recreateSpies(content);
    MainMenuPage::_onEvent(id, param);
}

void CampaignPage::_onAttackButton() {
    if (isAttackButtonOpensModes())
        MainMenuPage::_onAttackButton();
    else
        _attackCampaign();
}

void CampaignPage::_attackCampaign() {
    api::Campaign* campaign = api::Campaign::get();
    if (!TOLMAR_SOFT_ASSERT(campaign))
        return;
    if (campaign->isDifficultyFinished()) {
        if (campaign->canGoToNextDifficulty())
            _startNewDifficultyAnim(0.0f);
        else
            InGameNotification::show(ui_tools::localize("IDS_HINT_CAMPAIGN_FINISHED"));
        return;
    }
    if (gameAPI::player_gameplay::getType() == gameAPI::player_gameplay::kZUL) {
        page_context::requestAttack(campaign);
        return;
    }
    PopupPage::show("CampaignBriefingPopup", nullptr);
}

void CampaignPage::_startNewDifficultyAnim(float delay) {
    UIElement::destroyElement(mNewDifficultyOverlay);
    const glm::vec2 screen = render::get()->getScreenSize();
    UIElement* overlay = ui_lib::line::create("NewDifficulty", screen, glm::vec2(0.0f), 0xFF000000u, 0.6f);
    overlay->setZOrder(kOverlayZOrder);
    getRoot()->addChild(overlay);
    mNewDifficultyOverlay = overlay;
    setInputBlocked(true);

    const glm::vec2 centre = screen * 0.5f;
    overlay->addChild(ui_lib::glow::create(glm::vec2(600.0f, 300.0f), centre, 0xFFE16A00u, 1.0f));
    overlay->addChild(ui_lib::glow::create(glm::vec2(400.0f, 200.0f), centre, 0xFFE0581Cu, 1.0f));
    ui_lib::text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S30;
    overlay->addChild(ui_lib::text::createLocalized("IDS_CAMPAIGN_NEW_DIFFICULTY_HAS_OPENED",
                                                    glm::vec2(600.0f, -1.0f), style,
                                                    centre - glm::vec2(0.0f, 80.0f), true));
    UIElement* band = ui_lib::line::create("Band", glm::vec2(500.0f, 60.0f), centre, 0xFFED1100u, 0.8f);
    band->addChild(
        ui_lib::line::create("Shadow", glm::vec2(500.0f, 60.0f), glm::vec2(0.0f, 4.0f), 0xFF000000u, 0.4f));
    const api::Campaign* campaign = api::Campaign::get();
    const std::string name = lib::getDifficultyName(campaign ? campaign->getDifficulty() + 1 : 1);
    UIElement* text =
        ui_lib::text::create("Name", name.c_str(), glm::vec2(400.0f, -1.0f), style, glm::vec2(0.0f), true);
    text->setZOrder(1);
    band->addChild(text);
    band->addChild(ui_lib::image::create("StarLeft", "icon_text_star", glm::vec2(-220.0f, 0.0f)));
    band->addChild(ui_lib::image::create("StarRight", "icon_text_star", glm::vec2(220.0f, 0.0f)));
    overlay->addChild(band);

    ui_effects::removePattern(getName(), "NewDifficulty");
    ui_effects::EffectInfo info(getName(), "NewDifficulty");
    ui_effects::Step fade;
    fade.elementPath = "NewDifficulty";
    fade.affectors = {
        new AlphaUIAffector(true, true, TimeRange::Linear, delay, delay + 0.3f, 0.0f, 1.0f),
        new AlphaUIAffector(true, true, TimeRange::Linear, delay + 2.7f, delay + 3.0f, 1.0f, 0.0f)};
    info.steps.push_back(std::move(fade));
    ui_effects::Step slide;
    slide.elementPath = "NewDifficulty.Band.Name";
    slide.affectors = {new PositionUIAffector(glm::vec2(-600.0f, 0.0f), glm::vec2(-30.0f, 0.0f), true,
                                              TimeRange::SineOut, delay, delay + 0.3f),
                       new PositionUIAffector(glm::vec2(-30.0f, 0.0f), glm::vec2(30.0f, 0.0f), true,
                                              TimeRange::Linear, delay + 0.3f, delay + 2.7f),
                       new PositionUIAffector(glm::vec2(30.0f, 0.0f), glm::vec2(600.0f, 0.0f), true,
                                              TimeRange::SineIn, delay + 2.7f, delay + 3.0f)};
    info.steps.push_back(std::move(slide));
    ui_effects::Step scale;
    scale.elementPath = "NewDifficulty.Band";
    scale.affectors = {
        new ScaleUIAffector(true, TimeRange::SineOut, false, delay, delay + 0.3f, 0.1f, 1.0f),
        new ScaleUIAffector(true, TimeRange::SineIn, false, delay + 2.7f, delay + 3.0f, 1.0f, 0.1f)};
    info.steps.push_back(std::move(scale));
    ui_effects::addPattern(info);

    auto finish = [this, alive = getLivenessToken()] {
        if (alive.expired())
            return;
        UIElement::destroyElement(mNewDifficultyOverlay);
        mNewDifficultyOverlay = nullptr;
        setInputBlocked(false);
        PopupPage::show(CampaignGlobalMapPopup::getPageName(),
                        Params(CampaignGlobalMapPopup::Type::NewDifficulty), nullptr);
    };
    if (!_startUIEffect("NewDifficulty", finish))
        finish();
}

// ---- Spies

void CampaignPage::_recreateSpies(UIElement* map) {
    for (UIElement* spy : mSpies)
        UIElement::destroyElement(spy);
    mSpies.clear();
    const spies::api::Spies* feature = spies::api::Spies::get();
    const api::Campaign* campaign = api::Campaign::get();
    if (!feature || !map || feature->getSpies().empty())
        return;
    const gameAPI::Country country =
        campaign ? gameAPI::Country(campaign->getCurrentCountry()) : gameAPI::Country::Num;
    const std::vector<glm::vec2> coords = loadCoords("spies_coord_%s", country);
    const size_t count = std::min(coords.size(), feature->getSpies().size());
    for (size_t i = 0; i < count; ++i) {
        const spies::api::Spies::Spy& spy = *feature->getSpies()[i];
        if (spy.isDefeated() || spy.getSecondsLeft() == 0)
            continue;
        UIElement* elem =
            ui_lib::empty::create(("Spy_" + std::to_string(i)).c_str(), glm::vec2(120.0f, 160.0f), coords[i]);
        elem->setZOrder(kPinZOrder);
        gameAPI::Squad squad = spy.getSquad();
        elem->setTag(int(std::min<uint32_t>(squad.getPower(), INT32_MAX)));
        for (const auto& [position, uid] : squad.getFormation().getUnits())
            if (position == i + 1)
                if (const gameAPI::EquippedUnitWithState* unit = squad.getUnit(uid))
                    elem->addChild(
                        units_logic::ui::lib::card(&unit->getUnit(), false, 0.9f, glm::vec2(0.0f)));
        UIElement* plate = banner("Name", "IDS_CAMPAIGN_SPIES_NAME", {}, glm::vec2(0.0f, -100.0f));
        plate->addChild(ui_lib::image::create("Attention", "attention", glm::vec2(-100.0f, 0.0f), 0.5f));
        elem->addChild(plate);
        UIElement* timer =
            ui_lib::text_area::createRoundedPanelSmall("Timer", 110.0f, glm::vec2(0.0f, 100.0f));
        timer->addChild(ui_lib::image::create("Clock", "icon_clock_blue", glm::vec2(-40.0f, 0.0f), 0.6f));
        ui_lib::text::Info style;
        style.size = Font::Size::S17;
        UIElement* clock =
            ui_lib::text::create("Text", "", glm::vec2(80.0f, -1.0f), style, glm::vec2(15.0f, 0.0f), true);
        const uint32_t index = spy.getIndex();
        clock->getProp<UIPTimer>()->start(
            [index] {
                const spies::api::Spies* spies = spies::api::Spies::get();
                return spies && index < spies->getSpies().size() ? spies->getSpies()[index]->getSecondsLeft()
                                                                 : 0u;
            },
            [](UIElement* text, unsigned int seconds) {
                ui_tools::changeText(text, ui_tools::timeToClockString(seconds, false).data());
            });
        timer->addChild(clock);
        elem->addChild(timer);
        const uint32_t spyIndex = uint32_t(i);
        UIElement* button = ui_lib::empty::create("Button", elem->getSize(), glm::vec2(0.0f));
        button->setZOrder(20);
        button->getProp<UIPButton>()->setClickCallback([spyIndex] {
            if (spies::api::Spies* spies = spies::api::Spies::get()) {
                spies->setCurrentSpyIndex(spyIndex);
                PopupPage::show("SpiesBriefingPopup", nullptr);
            }
        });
        elem->addChild(button);
        map->addChild(elem);
        mSpies.push_back(elem);
    }
}

bool CampaignPage::_updateQuestsMarkers() {
    bool placed = false;
    for (const ui_quests_markers::Info& marker : ui_quests_markers::getMarkersForPage(getName().data())) {
        if (marker.kind != kSpyMarkerKind || mSpies.empty())
            continue;
        std::vector<UIElement*> sorted = mSpies;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const UIElement* a, const UIElement* b) { return a->getTag() < b->getTag(); });
        UIElement* weakest = sorted.front();
        if (UIElement* scroller = getRoot()->getChildByPath("Background.Scroller"))
            if (UIElement* map = weakest->getParent())
                centreOn(scroller, map, weakest);
        ui_quests_markers::createMarkerElem(100, weakest, weakest, 100, ui_quests_markers::ClickNone);
        placed = true;
    }
    return MainMenuPage::_updateQuestsMarkers() || placed;
}

} // namespace campaign::ui
