#include "sources/Features/Battle/View/Abilities/MinesDeploymentView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Effects/EffectDecals/EffectDecals.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <climits>

namespace battle::view {

using namespace orders;

namespace {

// Event 42: the mine list, the casting side and the order's pause.
constexpr unsigned kMines = 16;
constexpr unsigned kTeam = 404;
constexpr unsigned kPauseTime = 408;
// Event 43: the mine that went off.
constexpr unsigned kMineId = 16;

constexpr float kBomberFlight = 0.7f;
constexpr float kFirstDrop = 0.6f;
constexpr float kCircleLead = 0.8f;
constexpr float kScorchTime = 0.4f;
constexpr float kDeploySoundLead = 0.1f;
constexpr float kExplosionSilence = 0.4f;
// Mine sprites stay until they go off or the battle view clears its effects.
constexpr float kMineLifetime = 999999.0f;
// Mines lie on the ground under every squad.
constexpr int kMineLayer = 11;

enum Entry { kBomber, kFalling, kMine, kDecal, kCircle, kGroundHit, kScorch, kExplosion, kGlow };

// Server second of the last explosion sound, 0 once its silence is over.
int64_t sLastExplosionSoundTime = 0;

// Keeps the current battle's mine ids above every mine the view has seen; a
// replay has no battle to raise. An id that could not be followed by a
// fresh one is skipped.
void raiseMineCounter(int32_t id) {
    if (!TOLMAR_SOFT_ASSERT_MSG(id >= 0 && id != INT_MAX, "mine id %d", id))
        return;
    if (api::Battlefield* field = api::Battlefield::findDefaultInstance())
        field->raiseMineId(id);
}

// Event 42 as the view reads it.
struct MinesOrder {
    SimpleArray<MineRecord, 32> mines;
    int32_t team = 0;
    float pauseTime = 0.0f;
};

MinesOrder readMinesOrder(const battle::BattleEvent& event) {
    const MineList list = event.get<MineList>(kMines);
    // Replays carry any count: only the list's own capacity is read.
    const int32_t count = std::clamp(list.count, 0, int32_t(std::size(list.mines)));
    MinesOrder order;
    for (int32_t i = 0; i < count; ++i)
        order.mines.add(list.mines[i]);
    order.team = event.get<int32_t>(kTeam);
    order.pauseTime = event.get<float>(kPauseTime);
    return order;
}

Effect::DynamicParams at(glm::vec2 position, int layer, float delay, float time, float pauseTime) {
    Effect::DynamicParams placement = place(position, layer, delay, pauseTime);
    placement.time = time;
    return placement;
}

} // namespace

MinesDeploymentView::MinesDeploymentView(int ownerId) : AbilityView(ownerId) {}

MinesDeploymentView::~MinesDeploymentView() = default;

gameAPI::AbilityType MinesDeploymentView::getAbilityType() const {
    return gameAPI::AbilityType::MinesDeployment;
}

const std::vector<EffectDescription>& MinesDeploymentView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::BomberProjectile,
         UniParam<128u>(
             EffectProjectile::Params{false, 0, false, 0.0f, 0.5f, 0.0f, 0, glm::vec3(1.0f), false, 2.0f})},
        {Effect::Type::MineProjectile,
         UniParam<128u>(
             EffectProjectile::Params{false, 0, false, 1.0f, 1.0f, 1.0f, 0, glm::vec3(1.0f), false, 1.0f})},
        {Effect::Type::Mine, UniParam<128u>(simpleRecord(1.0f, false, {}, false))},
        {Effect::Type::MineDecal, UniParam<128u>(simpleRecord(0.8f, false, {}, false))},
        {Effect::Type::MineCircle, UniParam<128u>(EffectSimple::Params{1.0f, false, {}, true, 0.5f})},
        {Effect::Type::BulletGroundHit, UniParam<128u>(simpleRecord(1.0f, false, {}, false))},
        {Effect::Type::DecalsQOR, UniParam<128u>(EffectDecalsBase::Params{0.6f, 3.0f})},
        groundExplosion(),
        yellowGlow()};
    return list;
}

void MinesDeploymentView::_onStartOrderMinesDeployment(const battle::BattleEvent& event) {
    // Named as the event's record names it, so the report reads the same.
    const struct { MinesOrder onStartOrderMinesDeployment; } info{readMinesOrder(event)};
    const MinesOrder& order = info.onStartOrderMinesDeployment;
    TOLMAR_SOFT_ASSERT(!info.onStartOrderMinesDeployment.mines.empty());
    const float pauseTime = order.pauseTime;
    const float s = order.team == 0 ? 1.0f : -1.0f;

    Effect::DynamicParams bomber =
        at({-600.0f * s, 0.0f}, getOrderZOrder(params::getLayer({0.0f, 0.0f}, 1000), pauseTime), 0.0f,
           kBomberFlight, pauseTime);
    bomber.targetPosition = {600.0f * s, 0.0f};
    stage(getEffectDescs()[kBomber], bomber);
    if (order.mines.empty())
        return;

    float minX = 9999.0f;
    float maxX = -9999.0f;
    for (const MineRecord& mine : order.mines) {
        raiseMineCounter(mine.id);
        const float x = params::toView({mine.x, mine.y}).x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    const float spread = maxX - minX;
    for (unsigned i = 0; i < order.mines.size(); ++i) {
        const MineRecord& mine = order.mines[i];
        const glm::vec2 v = params::toView({mine.x, mine.y});
        const float flight = math::randomFloat(0.25f, 0.3f);
        float drop = kFirstDrop;
        if (spread != 0.0f) {
            // The bomber passes over the mines in its flight direction.
            const float t = (v.x - minX) / spread;
            drop += 0.4f * (s > 0.0f ? t : 1.0f - t) + math::randomFloat(-0.05f, 0.05f);
        }
        Effect::DynamicParams falling =
            at({v.x - 80.0f * s, v.y - 30.0f - 800.0f}, getOrderZOrder(params::getLayer(v, 1000), pauseTime),
               drop, flight, pauseTime);
        falling.targetPosition = {v.x, v.y - 30.0f};
        stage(getEffectDescs()[kFalling], falling);
        _landMine(mine.id, v, drop + flight, pauseTime, i % 3 == 0);
    }
}

void MinesDeploymentView::_landMine(int32_t id, glm::vec2 view, float landing, float pauseTime,
                                    bool soundsDeploy) {
    const glm::vec2 spot(view.x, view.y - 30.0f);
    const int ground = getOrderZOrder(params::getLayer(view, 1000), pauseTime);
    const int low = getOrderZOrder(kMineLayer, pauseTime);
    const std::vector<EffectDescription>& list = getEffectDescs();

    MineViews& views = mMines[id];
    views.position = spot;
    views.mine = Effect::createAndStart(&list[kMine], at(spot, low + 1, landing, kMineLifetime, pauseTime));
    views.decal = Effect::createAndStart(&list[kDecal], at(spot, low, landing, kMineLifetime, pauseTime));

    const float circle = std::min(landing, kCircleLead);
    stage(list[kCircle], at(spot, ground, landing - circle, circle, pauseTime));

    // Landings after the pause wait only what is left of it, on the normal list.
    const bool afterPause = pauseTime < landing;
    const float impact = afterPause ? landing - pauseTime : landing;
    const float impactPause = afterPause ? 0.0f : pauseTime;
    stage(list[kGroundHit],
          at(spot, getOrderZOrder(params::getLayer(view, 7), pauseTime), impact, 0.0f, impactPause));
    stage(list[kScorch], at(spot, low, impact, kScorchTime, impactPause));

    if (soundsDeploy)
        Timer::addOwned(mTimers,
                        timedSound("Order_Mines_Deployment_Deploy", landing - kDeploySoundLead, pauseTime));
}

void MinesDeploymentView::_onMineExplosion(const battle::BattleEvent& event) {
    const auto found = mMines.find(event.get<int32_t>(kMineId));
    if (found == mMines.end())
        return;
    if (const std::shared_ptr<Effect> decal = found->second.decal.lock())
        decal->stop();
    const std::shared_ptr<Effect> mine = found->second.mine.lock();
    if (!mine)
        return;
    const glm::vec2 p = found->second.position;
    const int layer = params::getLayer(p, 7);
    // Both start on the next update.
    Effect::DynamicParams blast = at(p, layer, 0.0f, 0.0f, 0.0f);
    blast.delayLeft = 0.001f;
    blast.scale = params::getScale();
    stage(getEffectDescs()[kExplosion], blast);
    blast.layer = layer + 1;
    stage(getEffectDescs()[kGlow], blast);
    mine->stop();
    mMines.erase(found);

    const int64_t now = api_tools::getServerTime();
    if (now <= sLastExplosionSoundTime + 1)
        return;
    tolmar_fmod::playEvent("Order_Mines_Deployment_Explosion");
    sLastExplosionSoundTime = now;
    Timer::addOwned(mTimers, VantorTimer::createBattleTimer([] { sLastExplosionSoundTime = 0; }, false, "",
                                                            false, kExplosionSilence));
}

} // namespace battle::view
