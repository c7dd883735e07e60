#include "sources/Tools/UI/Effects/rays_effect.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace rays_effect {
namespace rays_effect_state {

struct RaysGroup {
    std::string name;
    std::vector<UIAffectorsWrapper*> wrappers;
    std::function<void()> respawn;
    // The parent of the newest start, under which the respawns go.
    UIElement* parent = nullptr;
    // Starts of this name, for the record of running groups.
    int starts = 0;
};

std::vector<std::unique_ptr<RaysGroup>>& groups() {
    static std::vector<std::unique_ptr<RaysGroup>> list;
    return list;
}

RaysGroup* findGroup(const std::string& name) {
    for (auto& group : groups())
        if (group->name == name)
            return group.get();
    return nullptr;
}

RaysGroup* groupOf(const UIAffectorsWrapper* wrapper) {
    for (auto& group : groups())
        if (std::find(group->wrappers.begin(), group->wrappers.end(), wrapper) != group->wrappers.end())
            return group.get();
    return nullptr;
}

// An ending by the element's destruction has no finish to follow: the
// wrapper leaves its group here, so a later stop never touches a pool slot
// given back. A ray that ran its course leaves in its finish.
void onRayEnded(UIAffectorsWrapper* wrapper) {
    if (wrapper->getValidElement())
        return;
    if (RaysGroup* group = groupOf(wrapper))
        std::erase(group->wrappers, wrapper);
}

void spawnRay(const std::string& name, const glm::vec2& pos, unsigned zOrder, float scale, unsigned color,
              UIElement* parent);

// A ray that ran its course is replaced; one whose element was destroyed
// ends without finishing and is not.
void onRayFinished(UIAffectorsWrapper* wrapper) {
    RaysGroup* group = groupOf(wrapper);
    if (!group) {
        TOLMAR_SOFT_ASSERT(!"rays_effect::Listener::onUIAffectorsWrapperFinish() uiaw not found");
        return;
    }
    std::erase(group->wrappers, wrapper);
    if (auto respawn = group->respawn)
        respawn();
}

void spawnRay(const std::string& name, const glm::vec2& pos, unsigned zOrder, float scale, unsigned color,
              UIElement* parent) {
    UIElement* ray = ui_tools::createElem("Ray", int(zOrder), parent ? parent : UIElement::getScreen(),
                                          ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    UIPImage* image = ray->getProp<UIPImage>();
    image->setMaterial("glow_2", false);
    image->setColor(color);
    const float angle = math::randomFloat(0.0f, 360.0f);
    image->setRotation(angle);
    image->setAdditive(true);
    // A beam tints what it shines on, which stays to be read.
    ray->getProp<UIPOverlay>()->setLight(true);
    ray->setAlpha(0.0f, false);
    ray->setSize({(800.0f + math::randomFloat(0.0f, 100.0f)) * scale,
                  (70.0f + math::randomFloat(0.0f, 50.0f)) * scale});
    ray->setPos(pos, false);
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(ray, -1);
    if (!wrapper) {
        ray->destroy();
        return;
    }
    wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT, true);
    const float a = math::randomFloat(1.5f, 2.0f);
    const float b = math::randomFloat(1.5f, 2.5f);
    const float speed = math::randomFloat(3.0f, 6.0f);
    const float direction = math::randomBool() ? 1.0f : -1.0f;
    wrapper->addAffector(new AlphaUIAffector(false, false, 0, 0.0f, a, 0.0f, 0.3f));
    wrapper->addAffector(new AlphaUIAffector(false, false, 0, a, a + b, 0.3f, 0.0f));
    wrapper->addAffector(new RotateUIAffector(0, 0.0f, a + b, angle, angle + direction * speed * (a + b)));
    RaysGroup* group = findGroup(name);
    if (!group) {
        UIAffectorsWrapper::destroy(wrapper);
        return;
    }
    group->wrappers.push_back(wrapper);
    wrapper->endCallback = onRayEnded;
    wrapper->finishCallback = onRayFinished;
}

void destroyGroup(RaysGroup& group) {
    // Destroying runs no callbacks: nothing respawns.
    std::vector<UIAffectorsWrapper*> wrappers = std::move(group.wrappers);
    group.wrappers.clear();
    group.respawn = nullptr;
    for (UIAffectorsWrapper* wrapper : wrappers)
        UIAffectorsWrapper::destroy(wrapper);
}

// Groups respawning under a parent that goes would spawn under freed
// memory: they stop with it, whichever name they carry.
void stopGroupsUnder(UIElement* gone) {
    auto& list = groups();
    for (auto& group : list)
        if (group->parent == gone)
            destroyGroup(*group);
    std::erase_if(list, [gone](const std::unique_ptr<RaysGroup>& group) { return group->parent == gone; });
}

} // namespace rays_effect_state

using namespace rays_effect_state;

void init() {}

void shutdown() {
    stopAll();
}

void start(const std::string& name, const glm::vec2& pos, unsigned zOrder, float scale, unsigned color,
           UIElement* parent) {
    RaysGroup* group = findGroup(name);
    if (!group) {
        groups().push_back(std::make_unique<RaysGroup>());
        group = groups().back().get();
        group->name = name;
    }
    ++group->starts;
    glm::vec2 at = pos;
    if (!parent)
        at -= render::get()->getScreenSize() * 0.5f;
    else
        parent->getProp<UIPDestroyCallback>()->setCallback(stopGroupsUnder);
    group->parent = parent;
    group->respawn = [name, at, zOrder, scale, color, parent] {
        spawnRay(name, at, zOrder, scale, color, parent);
    };
    for (int i = 0; i < 10; ++i)
        spawnRay(name, at, zOrder, scale, color, parent);
}

void stop(const std::string& name) {
    auto& list = groups();
    for (auto& group : list)
        if (group->name == name)
            destroyGroup(*group);
    std::erase_if(list, [&name](const std::unique_ptr<RaysGroup>& group) { return group->name == name; });
}

void stopAll() {
    for (auto& group : groups())
        destroyGroup(*group);
    groups().clear();
}

namespace testing {
const std::vector<std::string>& running() {
    static std::vector<std::string> names;
    names.clear();
    for (const auto& group : groups())
        names.insert(names.end(), size_t(group->starts), group->name);
    return names;
}
size_t rayCount(const std::string& name) {
    const RaysGroup* group = findGroup(name);
    return group ? group->wrappers.size() : 0;
}
void reset() {
    // The wrappers' pool may already be gone: forget the groups only.
    groups().clear();
}
} // namespace testing

} // namespace rays_effect
