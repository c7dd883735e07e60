#include "sources/Tools/UI/ui_quests_markers.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_quests.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstring>

namespace ui_quests_markers {
namespace ui_quests_markers_state {

constexpr unsigned short kForegroundEvent = 14;
constexpr unsigned kUIConfig = 41;
constexpr int kTouchEnded = 2;
constexpr const char* kCampaignPage = "CampaignPage";

struct Hand {
    UIElement* element;
    ClickNumType clickType;
    std::string targetPath;
    bool done;
};

// The registered infos, in order of registration.
std::vector<Info> gInfos;

struct Markers {
    std::vector<Hand> hands;
    uint32_t nextId = 0;
    bool routineHand = false;
    MainMenuHooks mainMenu;
    HandBuilder hand;
};

Markers gMarkers;

bool sameTarget(const Info& a, const Info& b) {
    if (a.kind != b.kind || a.pageName != b.pageName)
        return false;
    switch (a.kind) {
    case 2:
    case 6:
        return a.objectUid == b.objectUid;
    case 5:
        return true;
    case 7:
        return a.objectKey.first == b.objectKey.first;
    default:
        return a.elementPath == b.elementPath;
    }
}

void registerInfo(Info info) {
    for (const Info& registered : gInfos)
        if (sameTarget(registered, info))
            return;
    info.id = gMarkers.nextId++;
    gInfos.push_back(std::move(info));
}

// The path below the screen element.
std::string screenPath(const UIElement* elem) {
    String path;
    elem->getPath(path, UIElement::getScreen());
    return path.data();
}

UIElement* findByScreenPath(const std::string& path) {
    return path.empty() ? nullptr : UIElement::getScreen()->getChildByPath(path.c_str());
}

// 0..3 the screen quarter of the point (top-left, top-right, bottom-right,
// bottom-left), 4 outside the screen.
int handDirection(const glm::vec2& c) {
    const glm::vec2 screen = render::get()->getScreenSize();
    if (c.x < 0.0f || c.y < 0.0f || c.x >= screen.x || c.y >= screen.y)
        return 4;
    const bool right = c.x >= screen.x / 2.0f;
    const bool bottom = c.y >= screen.y / 2.0f;
    if (bottom)
        return right ? 2 : 3;
    return right ? 1 : 0;
}

UIElement* createHandAgent(UIElement* parent, UIElement* target, int drawOrder) {
    const glm::vec2 c = target->getAbsPos() - parent->getAbsPos() + target->getSize() * 0.5f;
    UIElement* pointing = gMarkers.hand ? gMarkers.hand(c, handDirection(c), drawOrder) : nullptr;
    UIElement* agent = ui_tools::createElem("HandAgent", drawOrder, nullptr, 0, 0);
    agent->setSize(parent->getSize());
    agent->setPos(glm::vec2(0.0f), true);
    if (UIElement* hand = pointing ? pointing->getChild("Hand") : nullptr) {
        pointing->removeChild(hand);
        hand->setZOrder(0);
        agent->addChild(hand);
    }
    if (pointing)
        pointing->destroy();
    parent->addChild(agent);
    return agent;
}

void forgetHand(UIElement* element) {
    std::erase_if(gMarkers.hands, [element](const Hand& hand) { return hand.element == element; });
}

bool isMainMenuActive() {
    return gMarkers.mainMenu.isActive && gMarkers.mainMenu.isActive();
}

void refreshMainMenuPage() {
    if (gMarkers.mainMenu.refresh)
        gMarkers.mainMenu.refresh(gMarkers.routineHand);
}

using tutorial_logic::api::isBasicTutorialPassed;

bool isCampaignPageActive() {
    const Page* page = ui_tools::getActivePage();
    if (!page)
        return false;
    String name(page->getName().c_str());
    ui_lib::pages::removePageNameSuffix(name);
    return std::strcmp(name.data(), kCampaignPage) == 0;
}

// The player's army is weaker than the enemy of the campaign's current
// mission, where the main menu would lead to that mission.
bool isBehindCampaign() {
    const auto* campaign = campaign::api::CampaignFacts::get();
    if (!campaign || (!isCampaignPageActive() && ui_lib::quests::hasRoutineQuest()))
        return false;
    const uint32_t mission = campaign->getCurrentMissionIndex();
    if (mission >= campaign->getMissionsCount())
        return false;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const uint64_t armyPower = profile ? profile->getFormationPower() : 0;
    return armyPower < campaign->getMissionPower(static_cast<int>(mission));
}

// Remote config 41 may hide the hand from a campaign mission on; its stage is
// named, and a name of no stage is reported and hides nothing.
bool isHidingMissionReached() {
    plist::Element* root = config::getNum() > static_cast<int>(kUIConfig) ? config::get(kUIConfig) : nullptr;
    const plist::Elem condition = plist::Elem(root).getElem("routine_quests_hand_hiding_condition");
    const auto* campaign = campaign::api::CampaignFacts::get();
    if (!condition.isValid() || !campaign)
        return false;
    const gameAPI::Country stage =
        gameAPI::countryFromString(condition.getElem("campaign_stage").getString(nullptr));
    const int mission = condition.getElem("campaign_mission").getInt(0);
    return stage != gameAPI::Country::Num && mission >= 0 &&
           campaign->isMissionReached(static_cast<uint32_t>(stage), static_cast<uint32_t>(mission));
}

void onForeground(unsigned short, void*) {
    reset();
}

} // namespace ui_quests_markers_state

using namespace ui_quests_markers_state;

void init() {
    event::regHandler(kForegroundEvent, onForeground);
}

void release() {
    event::unregHandler(kForegroundEvent, onForeground);
    reset();
}

void addMarker(const char* pageName, const char* elementPath, int clickType, int kind, int drawOrder) {
    Info info;
    info.kind = kind;
    info.clickType = static_cast<ClickNumType>(clickType);
    info.pageName = pageName ? pageName : "";
    info.elementPath = elementPath ? elementPath : "";
    info.drawOrder = drawOrder;
    registerInfo(std::move(info));
}

void addMarker(const char* pageName, const char* elementPath, int kind, int drawOrder) {
    addMarker(pageName, elementPath, ClickNone, kind, drawOrder);
}

void addMarkerForUid(const char* pageName, uint32_t objectUid, int kind) {
    if (objectUid == 0) {
        // The check's text is its tokens as written, without a space before " !!!".
        // clang-format off
        TOLMAR_SOFT_ASSERT(!"Fail to " "objectUID != UID_INVALID"" !!!");
        // clang-format on
        return;
    }
    Info info;
    info.kind = kind;
    info.pageName = pageName ? pageName : "";
    info.objectUid = objectUid;
    registerInfo(std::move(info));
}

void addMarkerForObject(const char* pageName, const ObjectKey& key, int drawOrder) {
    Info info;
    info.kind = 7;
    info.pageName = pageName ? pageName : "";
    info.objectKey = key;
    info.drawOrder = drawOrder;
    registerInfo(std::move(info));
}

std::vector<Info> getMarkersForPage(const char* pageName) {
    String name(pageName ? pageName : "");
    ui_lib::pages::removePageNameSuffix(name);
    const std::string wanted = name.data();
    std::vector<Info> found;
    for (const Info& info : gInfos)
        if (wanted.empty() || info.pageName.empty() || info.pageName == wanted)
            found.push_back(info);
    return found;
}

void createMarkerElem(unsigned id, UIElement* parent, UIElement* target, int drawOrder,
                      ClickNumType clickType) {
    if (isMainMenuActive())
        refreshMainMenuPage();
    const auto it =
        std::find_if(gInfos.begin(), gInfos.end(), [id](const Info& info) { return info.id == id; });
    if (!TOLMAR_SOFT_ASSERT(it != gInfos.end()) || !parent || !target)
        return;
    UIElement* agent = createHandAgent(parent, target, drawOrder);
    gMarkers.hands.push_back({agent, clickType, screenPath(target), false});
    gInfos.erase(it);
    agent->getProp<UIPDestroyCallback>()->setCallback(forgetHand);
}

void clearMarkers() {
    std::vector<Hand> hands = std::move(gMarkers.hands);
    gMarkers.hands.clear();
    for (Hand& hand : hands) {
        hand.element->getProp<UIPDestroyCallback>()->setCallback(nullptr);
        hand.element->destroy();
    }
    refreshMainMenu();
}

void reset() {
    clearMarkers();
    gInfos.clear();
}

bool isEmpty() {
    return gInfos.empty();
}

UIElement* findHand(UIElement* target) {
    if (!target)
        return nullptr;
    const std::string path = screenPath(target);
    for (const Hand& hand : gMarkers.hands)
        if (hand.targetPath == path)
            return hand.element;
    return nullptr;
}

void retarget(UIElement* from, UIElement* to) {
    if (!from || !to)
        return;
    const std::string fromPath = screenPath(from);
    const std::string toPath = screenPath(to);
    for (Hand& hand : gMarkers.hands)
        if (hand.targetPath == fromPath)
            hand.targetPath = toPath;
}

bool onInput(InputEvent& touch) {
    if (gMarkers.hands.empty() || touch.kind != kTouchEnded)
        return true;
    // A tap may destroy hands (their callbacks edit the list), so the walk
    // goes over a snapshot and finds each hand again by its target.
    struct Pending {
        std::string targetPath;
        ClickNumType clickType;
    };
    std::vector<Pending> pending;
    for (const Hand& hand : gMarkers.hands)
        if (!hand.done)
            pending.push_back({hand.targetPath, hand.clickType});
    for (const Pending& entry : pending) {
        UIElement* target = findByScreenPath(entry.targetPath);
        if (!target) {
            for (Hand& hand : gMarkers.hands)
                if (hand.targetPath == entry.targetPath)
                    hand.done = true;
            continue;
        }
        if (!target->dispatchTouch(touch))
            continue;
        for (Hand& hand : gMarkers.hands) {
            if (hand.targetPath != entry.targetPath)
                continue;
            if (hand.clickType == ClickOnce)
                hand.element->setHidden(true, 0);
            hand.done = true;
        }
        return false;
    }
    reset();
    return true;
}

void refreshMainMenu() {
    if (isMainMenuActive())
        refreshMainMenuPage();
}

void updateRoutineQuestsHand() {
    gMarkers.routineHand =
        isMainMenuActive() && !isBehindCampaign() && isBasicTutorialPassed() && !isHidingMissionReached();
    refreshMainMenu();
}

bool isRoutineQuestsHandShown() {
    return gMarkers.routineHand;
}

void setMainMenuHooks(MainMenuHooks hooks) {
    gMarkers.mainMenu = std::move(hooks);
}

void setHandBuilder(HandBuilder builder) {
    gMarkers.hand = std::move(builder);
}

} // namespace ui_quests_markers
