#include "sources/Features/ActivityEvent/UI/ActivityEventRewardPopup.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"

namespace activity_event::ui {
namespace {

using Affector = UIAffectorsWrapper::UIAffector;

constexpr const char* kOpenEffect = "OpenPopup";
constexpr const char* kIdleEffect = "Idle";
constexpr glm::vec2 kChestPos{0.0f, 157.0f};
constexpr float kItemsStart = 1.4f;
constexpr float kItemStagger = 0.1f;
constexpr float kItemFlight = 0.5f;

ui_effects::Step step(const std::string& path, std::vector<Affector*> affectors) {
    ui_effects::Step result;
    result.elementPath = path;
    result.affectors = std::move(affectors);
    return result;
}

// `recursive` for elements whose children draw the picture (the item cards).
Affector* alphaAt(float time, float alpha, bool recursive = false) {
    return new AlphaUIAffector(recursive, false, 0, time, time, alpha, alpha);
}

Affector* alpha(float start, float end, float from, float to, int curve = 0, bool recursive = false) {
    return new AlphaUIAffector(recursive, false, curve, start, end, from, to);
}

Affector* scale(float start, float end, float from, float to, int curve) {
    return new ScaleUIAffector(true, curve, false, start, end, from, to);
}

Affector* scale(float start, float end, const glm::vec2& from, const glm::vec2& to, int curve) {
    return new ScaleUIAffector(from, to, true, curve, false, start, end);
}

UIElement* image(const char* name, Material* material, const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create(name, glm::vec2(0.0f), pos);
    if (material)
        elem->getProp<UIPImage>()->setMaterial(material, true);
    return elem;
}

UIElement* glow(const char* name, const glm::vec2& pos, float scale = 1.0f) {
    UIElement* elem = ui_lib::image::create(name, "activity_event_glow", pos, scale);
    elem->getProp<UIPImage>()->setAdditive(true);
    elem->setZOrder(4);
    return elem;
}

// The path of an element below the popup's root.
std::string pathOf(const UIElement* elem, const UIElement* root) {
    std::string path;
    for (const UIElement* at = elem; at && at != root; at = at->getParent())
        path =
            path.empty() ? std::string(at->getName().data()) : std::string(at->getName().data()) + "." + path;
    return path;
}

} // namespace

bool ActivityEventRewardPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam param = params.getValue<PopupParam>();
    mStartPosition = param.startPosition;
    mStartSize = param.startSize;
    mRaysCount = static_cast<int32_t>(param.limitedReward.getNumItems() + param.uniqueReward.getNumItems());
    ui_rewards_queue::clear();
    ui_rewards_queue::clearTitle();
    if (!param.limitedReward.isEmpty()) {
        // A fresh reward: the event hands over its rewards collected, and a
        // collected reward takes no more items.
        gameAPI::Reward rest;
        rest.addReward(param.reward, true);
        rest.addReward(param.uniqueReward, true);
        if (param.reward.isCollected())
            rest._markAsCollected();
        ui_rewards_queue::addRewardFromMessage(param.limitedReward);
        ui_rewards_queue::addRewardFromMessage(rest);
    } else {
        ui_rewards_queue::addRewardFromMessage(param.uniqueReward);
        ui_rewards_queue::addRewardFromMessage(param.reward);
    }
    if (lib::findFeature(param.featureType))
        mFeatureType = param.featureType;
    if (!lib::findFeature(mFeatureType))
        return false;
    mMainPrizeType = param.mainPrizeType;
    return VANTOR_CHECK_ENUM(api::ActivityEvent::MainPrizeType, mMainPrizeType, MainPrizeType::None);
}

void ActivityEventRewardPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    ui_tools::clearParents();
    ui_tools::pushParent(root);
    _createScreenBtn([this] { _close(); });
    const api::ActivityEvent* feature = lib::findFeature(mFeatureType);

    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    UIElement* closed = image("CloseChest", feature ? feature->getMainPrizeMaterial(mMainPrizeType) : nullptr,
                              mStartPosition);
    closed->setSize(mStartSize);
    content->addChild(closed);
    UIElement* open =
        image("OpenChest", feature ? feature->getOpenMainPrizeMaterial(mMainPrizeType) : nullptr, kChestPos);
    open->scaleToSize(open->getSize() * 0.5f, false);
    content->addChild(open);
    content->addChild(glow("Glow_1", {0.0f, 105.0f}));
    content->addChild(glow("Glow_2", {0.0f, 86.0f}));
    content->addChild(glow("Glow_3", {0.0f, 96.0f}, 20.0f));

    mRewardElements.clear();
    UIElement* list =
        ui_rewards_queue::createListElem(6, {0.0f, -81.0f}, {2000.0f, 2000.0f}, 1, mRewardElements);
    content->addChild(list);
    for (int32_t i = 0; i < mRaysCount && i < static_cast<int32_t>(mRewardElements.size()); ++i) {
        UIElement* rays = ui_lib::empty::create("Rays", {10.0f, 10.0f}, glm::vec2(0.0f));
        rays->setZOrder(-2);
        rays->setVisible(false);
        for (const char* name : {"1", "2"}) {
            UIElement* ray = ui_lib::image::create(name, "activity_event_rays", glm::vec2(0.0f));
            ray->getProp<UIPImage>()->setAdditive(true);
            ray->setZOrder(0);
            rays->addChild(ray);
        }
        mRewardElements[size_t(i)].first->addChild(rays);
    }
    ui_lib::text::Info style = lib::textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu);
    UIElement* tap = ui_lib::text::createLocalized("Tap", "IDS_COMMON_TAP_ANYWHERE", {800.0f, -1.0f}, style,
                                                   {0.0f, 280.0f}, true);
    tap->setAlpha(0.0f, true);
    content->addChild(tap);
    root->addChild(content);
}

void ActivityEventRewardPopup::_initShowUIEffect() {
    UIElement* root = getRoot();
    const UIElement* closed = root->getChildByPath("Content.CloseChest");
    const UIElement* open = root->getChildByPath("Content.OpenChest");
    const UIElement* wide = root->getChildByPath("Content.Glow_3");
    float ratio = 0.73f;
    if (closed && open && closed->getSize().x > 0.0f && open->getSize().x > 0.0f)
        ratio = closed->getSize().x / open->getSize().x;

    ui_effects::removePattern(getName(), kOpenEffect);
    ui_effects::EffectInfo info(getName(), kOpenEffect);
    info.steps.push_back(
        step("Content.CloseChest",
             {new PositionUIAffector(mStartPosition, kChestPos, true, 2, 0.0f, 0.9f),
              scale(0.0f, 0.9f, 1.0f, 1.0f / ratio, 2), new VisibleUIAffector(false, 1.1f)}));
    info.steps.push_back(
        step("Content.OpenChest", {new VisibleUIAffector(false, 0.0f), new VisibleUIAffector(true, 1.1f),
                                   scale(1.1f, 1.2f, 1.0f, 1.2f, 1), scale(1.2f, 1.4f, 1.2f, 1.0f, 2)}));
    info.steps.push_back(step("Content.Glow_1", {alphaAt(0.0f, 0.0f), alpha(1.1f, 1.8f, 1.0f, 0.0f),
                                                 scale(1.1f, 1.8f, {50.0f, 20.0f}, {20.0f, 1.0f}, 2)}));
    info.steps.push_back(
        step("Content.Glow_2", {alphaAt(0.0f, 0.0f), alpha(1.1f, 1.5f, 1.0f, 0.0f),
                                scale(1.1f, 1.5f, {50.0f, 50.0f}, {1.0f, 50.0f}, 2),
                                new PositionUIAffector({0.0f, -200.0f}, true, 2, 1.1f, 1.5f)}));
    info.steps.push_back(step("Content.Glow_3", {alphaAt(0.0f, 0.0f), alpha(1.1f, 2.4f, 1.0f, 0.8f)}));
    float last = kItemsStart;
    for (size_t k = 0; k < mRewardElements.size(); ++k) {
        UIElement* item = mRewardElements[k].first;
        const glm::vec2 offset = wide ? wide->getAbsPos() - item->getAbsPos() : glm::vec2(0.0f);
        const float t = kItemsStart + kItemStagger * float(k + 1);
        last = t;
        info.steps.push_back(
            step(pathOf(item, root),
                 {alphaAt(0.0f, 0.0f, true), new PositionUIAffector(offset, true, 0, 0.0f, 0.0f),
                  alpha(t, t + kItemFlight, 0.0f, 1.0f, 2, true), scale(t, t + kItemFlight, 0.5f, 1.0f, 2),
                  new PositionUIAffector(-offset, true, 2, t, t + kItemFlight)}));
    }
    info.steps.push_back(
        step("Content.Tap", {alphaAt(0.0f, 0.0f), alpha(last + 0.5f, last + 0.7f, 0.0f, 1.0f)}));
    ui_effects::addPattern(info);
    _initIdleEffect();
}

void ActivityEventRewardPopup::_initIdleEffect() {
    ui_effects::removePattern(getName(), kIdleEffect);
    ui_effects::EffectInfo info(getName(), kIdleEffect);
    info.steps.push_back(
        step("Content.Glow_3", {new PulseAlphaUIAffector(false, false, 0.0f, -1.0f, 2.4f, 0.8f, 1.0f)}));
    UIElement* root = getRoot();
    for (const auto& [item, name] : mRewardElements) {
        if (!item->getChild("Rays"))
            continue;
        const std::string rays = pathOf(item, root) + ".Rays";
        info.steps.push_back(step(rays, {new VisibleUIAffector(true, 0.0f)}));
        float speed = 10.0f;
        for (const char* child : {"1", "2"}) {
            info.steps.push_back(step(rays + "." + child, {alpha(0.0f, 0.7f, 0.0f, 1.0f),
                                                           new RotateUIAffector(0.0f, -1.0f, speed)}));
            speed = -speed;
        }
    }
    info.steps.push_back(
        step("Content.Tap", {new PulseAlphaUIAffector(false, false, 0.0f, -1.0f, 2.0f, 1.0f, 0.6f)}));
    ui_effects::addPattern(info);
}

void ActivityEventRewardPopup::_runShowUIEffect() {
    PopupPage::_runShowUIEffect();
    // The popup takes taps while its effects run: the skip button ends them.
    setInputBlocked(false);
    UIElement* root = getRoot();
    UIElement* skip = ui_lib::empty::create("SkipButton", root->getSize(), glm::vec2(0.0f));
    skip->setZOrder(1000);
    skip->getProp<UIPButton>()->setClickCallback([this] { _advanceUIEffect(kOpenEffect, 10.0f); });
    root->addChild(skip);
}

void ActivityEventRewardPopup::_onShowAnimFinished() {
    if (UIElement* skip = getRoot()->getChild("SkipButton"))
        skip->destroy();
    _startUIEffect(kIdleEffect);
}

void ActivityEventRewardPopup::_onHideAnimFinished() {
    for (const auto& [item, name] : mRewardElements)
        if (const UIPCustomData* data = item->findProp<UIPCustomData>())
            collect_effect::startForItem({data->getRewardItem(), name, item});
    mRewardElements.clear();
}

void ActivityEventRewardPopup::_onClose() {
    ui_rewards_queue::clear();
    ui_rewards_queue::clearTitle();
}

} // namespace activity_event::ui
