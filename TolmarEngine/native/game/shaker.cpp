#include "TolmarEngine/native/game/shaker.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Camera.h"
#include "TolmarEngine/native/math/math_common.h"

#include <algorithm>
#include <cmath>

namespace shaker {

namespace {

struct ShakeState {
    float timeLeft = 0.0f;
    float amplitude = 0.0f;
    float step = 0.0f;
    float fade = 0.0f;
};

ShakeState gShake;

void setView(const glm::vec2& offset, bool shaking) {
    Render* render = render::get();
    if (!render)
        return;
    render->getCamera2D().setOffset(offset);
    render->setScreenShaking(shaking);
}

} // namespace

void init(int queue) {
    vary::addHandler(update, queue);
}

void shutdown() {
    stop();
    vary::removeHandler(update);
}

void start(float time, float step, float amplitude, float fade) {
    TOLMAR_ASSERT(time > 0 && step > 0 && amplitude > 0);
    if (gShake.timeLeft > 0.0f && amplitude <= gShake.amplitude)
        return;
    gShake.timeLeft += time;
    gShake.step = step;
    gShake.amplitude = amplitude;
    gShake.fade = fade;
    if (Render* render = render::get())
        render->setScreenShaking(true);
}

void stop() {
    gShake = {};
    setView(glm::vec2(0.0f), false);
}

void update(float dt) {
    if (!(gShake.timeLeft > 0.0f && gShake.step > 0.0f && gShake.amplitude > 0.0f))
        return;
    const float fade = gShake.fade > 0.0f ? std::min(gShake.timeLeft / gShake.fade, 1.0f) : 1.0f;
    const float stepsBefore = std::trunc(gShake.timeLeft / gShake.step);
    gShake.timeLeft -= dt;
    const float stepsAfter = std::trunc(gShake.timeLeft / gShake.step);
    if (stepsBefore != stepsAfter) {
        const float r1 = math::random();
        const float r2 = math::random();
        const float size = fade * gShake.amplitude;
        if (Render* render = render::get())
            render->getCamera2D().setOffset({size * (2.0f * r1 - 1.0f), size * (2.0f * r2 - 1.0f)});
    }
    if (gShake.timeLeft <= 0.0f)
        stop();
}

} // namespace shaker
