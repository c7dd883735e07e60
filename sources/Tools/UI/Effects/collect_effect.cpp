#include "sources/Tools/UI/Effects/collect_effect.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>

namespace collect_effect {
namespace collect_effect_state {

struct Flight {
    glm::vec2 sourcePos;
    glm::vec2 sourceSize;
    bool screenUnits;
    UIElement* point;
    gameAPI::RewardItem item;
    String imageName;
    bool battle;
};

struct SpawnRecord {
    unsigned id;
    Timer::Owner spawner;
    Timer::Owner stopper;
    UIElement* point;
};

struct State {
    PageHooks hooks;
    std::function<UIElement*(const gameAPI::RewardItem&, float)> card;
    unsigned serial = 0;
    std::list<SpawnRecord> records;
    int stops = 0;
};

State& state() {
    static State s;
    return s;
}

void dropWhere(const std::function<bool(const SpawnRecord&)>& match) {
    // Owners stop their timers as the records go.
    state().records.remove_if(match);
}

// A flying unit or equipment card leaves its faction and type behind.
void stripCard(UIElement* card, gameAPI::RewardItem::Type kind) {
    const bool unit = kind == gameAPI::RewardItem::Type::Unit;
    if (!unit && kind != gameAPI::RewardItem::Type::Equipment)
        return;
    for (const char* path : {unit ? "Card.Faction" : "Faction", unit ? "Card.Type" : "Type"})
        if (UIElement* child = card->getChildByPath(path))
            UIElement::destroyElement(child);
}

UIElement* flyingElement(const Flight& flight) {
    if (flight.item.isValid()) {
        UIElement* card = state().card ? state().card(flight.item, 0.42f) : nullptr;
        if (!card)
            return ui_tools::createElem("Empty", 0, nullptr, 0, 0);
        stripCard(card, flight.item.getType());
        return card;
    }
    if (flight.imageName.empty())
        return nullptr;
    UIElement* image = ui_tools::createElem("Image", 0, nullptr, 0, 0);
    image->getProp<UIPImage>()->setMaterial(flight.imageName.data(), true);
    return image;
}

void fly(const Flight& flight) {
    UIElement* flyingElem = flyingElement(flight);
    if (!TOLMAR_SOFT_ASSERT(flyingElem))
        return;
    if (flyingElem->getSize() == glm::vec2(0.0f))
        flyingElem->setSize({10.0f, 10.0f});
    flight.point->addChild(flyingElem);
    const int pageZ = state().hooks.pageRootZ ? state().hooks.pageRootZ() : 0;
    flyingElem->setGlobalZOrder(pageZ + 500);
    float scale = 1.0f;
    glm::vec2 offset(0.0f);
    if (!flight.screenUnits) {
        const glm::vec2 screen = render::get()->getScreenSize();
        if (state().hooks.isWarBasePage && state().hooks.isWarBasePage())
            scale = screen.x / 1344.0f;
        const Camera2D& camera = render::get()->getCamera2D();
        offset = camera.getPosition() + camera.getOffset() - screen * 0.5f;
    }
    flyingElem->setAbsPos(
        (flight.sourcePos + flight.sourceSize * 0.5f) * scale - offset - flyingElem->getSize() * 0.5f, true);
    const glm::vec2 from = flyingElem->getPos();
    const float d = glm::length(from);
    const glm::vec2 waypoint =
        from * 0.8f + glm::vec2(100.0f * math::random() - 50.0f, 100.0f * math::random() - 50.0f);
    const float t1 = 0.2f * d / 250.0f;
    const float total = t1 + 0.8f * d / 400.0f;
    UIAffectorsWrapper* wrapper =
        UIAffectorsWrapper::create(flyingElem, flight.battle ? VantorTimer::kBattleQueue : -1);
    if (!wrapper)
        return;
    wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT, true);
    wrapper->addAffector(new ScaleUIAffector(false, 0, false, 0.0f, total, 0.8f, 0.2f));
    wrapper->addAffector(new PositionUIAffector(from, waypoint, true, 3, 0.0f, t1));
    wrapper->addAffector(new PositionUIAffector(waypoint, glm::vec2(0.0f), true, 4, t1, total));
    wrapper->addAffector(new AlphaUIAffector(true, false, 2, 0.0f, t1, 0.0f, 1.0f));
    wrapper->addAffector(new AlphaUIAffector(true, false, 0, t1, total - 0.1f * d / 400.0f, 1.0f, 0.0f));
}

UIElement* destinationPoint(UIElement* icon) {
    if (UIElement* point = icon->getChild("DestinationPoint"))
        return point;
    UIElement* point = ui_tools::createElem("DestinationPoint", 0, nullptr, 0, 0);
    point->setSize({10.0f, 10.0f});
    point->getProp<UIPDestroyCallback>()->setCallback(
        [](UIElement* gone) { dropWhere([gone](const SpawnRecord& r) { return r.point == gone; }); });
    icon->addChild(point);
    return point;
}

} // namespace collect_effect_state

using namespace collect_effect_state;

void setPageHooks(PageHooks hooks) {
    state().hooks = std::move(hooks);
}

void setCardHook(std::function<UIElement*(const gameAPI::RewardItem&, float)> card) {
    state().card = std::move(card);
}

void init() {}

void shutdown() {
    stopAll();
}

void startForItem(const CollectItem& request) {
    UIElement* target =
        state().hooks.findTarget ? state().hooks.findTarget(request.item, request.tag) : nullptr;
    if (!target || !request.source)
        return;
    const bool resource = request.item.getType() == gameAPI::RewardItem::Type::Resource;
    if (resource) {
        const auto kind = request.item.getResource().type;
        if (gameAPI::resource::isBadge(kind) || int(kind) == 225)
            return;
    }
    start(request.source->getAbsPos(), request.source->getSize(), request.source->isScreenUnits(), target,
          request.item, String(), resource ? 7 : 0, false);
}

void startForResource(gameAPI::resource::Type type, UIElement* source) {
    startForItem({gameAPI::RewardItem(type, 1), std::string(), source});
}

void start(const glm::vec2& sourcePos, const glm::vec2& sourceSize, bool screenUnits,
           UIElement* destinationIcon, const gameAPI::RewardItem& item, const String& imageName,
           unsigned count, bool battle) {
    if (!TOLMAR_SOFT_ASSERT(destinationIcon))
        return;
    UIElement* point = destinationPoint(destinationIcon);
    if (!TOLMAR_SOFT_ASSERT(point))
        return;
    const unsigned id = ++state().serial;
    const Flight flight{sourcePos, sourceSize, screenUnits, point, item, imageName, battle};
    fly(flight);
    if (count == 0)
        return;
    SpawnRecord& record = state().records.emplace_back();
    record.id = id;
    record.point = point;
    auto spawn = [flight] { fly(flight); };
    auto stopper = [id] { dropWhere([id](const SpawnRecord& r) { return r.id == id; }); };
    const float end = float(count) * 0.05f;
    if (battle) {
        record.spawner = VantorTimer::createBattleTimer(spawn, true, "collect_effect", false, 0.05f);
        record.stopper = VantorTimer::createBattleTimer(stopper, false, "collect_effect", false, end);
    } else {
        record.spawner = VantorTimer::create(spawn, true, "collect_effect", 0.05f);
        record.stopper = VantorTimer::create(stopper, false, "collect_effect", end);
    }
}

void stopAll() {
    ++state().stops;
    state().records.clear();
}

namespace testing {
int stopCount() {
    return state().stops;
}
size_t pendingSpawns() {
    return state().records.size();
}
void reset() {
    state().stops = 0;
    state().records.clear();
}
} // namespace testing

} // namespace collect_effect
