#include "sources/Features/Vip/UI/VipNewLevelPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Features/Vip/UI/vip_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace vip::ui {
namespace {

constexpr glm::vec2 kBadgePos{0.0f, -211.0f};

// The opening's timeline, in seconds from its start.
struct Range {
    float start;
    float end;
};
constexpr const char* kOpenEffect = "OpenPopup";
constexpr Range kIconIn{0.4f, 0.7f};
constexpr Range kRibbonIn{0.7f, 1.0f};
constexpr Range kFlash{0.7f, 1.2f};
constexpr float kSlideTime = 0.25f;
constexpr float kSlideStagger = 0.1f;

ui_effects::Step step(const char* path, std::vector<UIAffectorsWrapper::UIAffector*> affectors) {
    ui_effects::Step result;
    result.elementPath = path;
    result.affectors = std::move(affectors);
    return result;
}

// Pieces that come in later are invisible from the opening's first frame.
UIAffectorsWrapper::UIAffector* hideAtOnce() {
    return new AlphaUIAffector(true, true, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f);
}

UIAffectorsWrapper::UIAffector* fadeIn(const Range& range) {
    return new AlphaUIAffector(true, true, TimeRange::SineOut, range.start, range.end, 0.0f, 1.0f);
}

UIAffectorsWrapper::UIAffector* shrinkIn(const Range& range, float from) {
    return new ScaleUIAffector(true, TimeRange::SineOut, false, range.start, range.end, from, 1.0f);
}

UIElement* addImage(UIElement* parent, const char* name, const char* sprite, const glm::vec2& pos,
                    uint32_t color = 0xFFFFFFFFu, bool additive = false) {
    UIElement* image = ui_lib::image::create(name, sprite, pos);
    UIPImage* prop = image->getProp<UIPImage>();
    prop->setColor(color);
    prop->setAdditive(additive);
    parent->addChild(image);
    return image;
}

} // namespace

void VipNewLevelPopup::_onClose() {
    ui_popup_queue::showQueuedOfPriority3();
}

void VipNewLevelPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* root = getRoot();

    UIElement* fx = ui_lib::empty::create("FX", glm::vec2(10.0f), glm::vec2(0.0f));
    root->addChild(fx);
    fx->setZOrder(2);
    addImage(fx, "Glow2", "glow", kBadgePos, 0xFFFABB33u)->setVisible(false);
    addImage(fx, "Glow3", "glow", kBadgePos, 0xFFFABB33u, true)->setVisible(false);
    UIElement* rays = ui_lib::empty::create("Rays", glm::vec2(10.0f), kBadgePos);
    fx->addChild(rays);

    UIElement* screen = ui_lib::screen_layer::create(root);
    UIElement* shade = addImage(screen, "Shade", "_white_4x4_", glm::vec2(0.0f), 0xFF000000u);
    shade->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    shade->setAlpha(0.3f, true);

    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color4, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        {446.0f, -288.0f}, false);
    screen->addChild(close);

    UIElement* badge = addImage(screen, "VipIcon", "icon_vip_without_level", {0.0f, -138.0f});
    addImage(badge, "AddIcon", "icon_vip_without_level", glm::vec2(0.0f), 0xFFFFFFFFu, true)
        ->setVisible(false);
    addImage(badge, "Glow", "glow", glm::vec2(0.0f), 0xFFFFC800u, true)->setVisible(false);

    UIElement* ribbon = addImage(screen, "Ribbon", "icon_ribbon", {0.0f, -264.0f});
    ui_lib::text::Info titleStyle;
    titleStyle.size = Font::Size::S25;
    titleStyle.color = 0xFFFFFF99u;
    ribbon->addChild(ui_lib::text::createWithUpdater(
        "Title",
        [](UIElement* elem) {
            std::string title = ui_tools::localize("IDS_VIP_LEVEL_UP_TITLE");
            std::transform(title.begin(), title.end(), title.begin(),
                           [](unsigned char c) { return char(std::toupper(c)); });
            ui_tools::changeText(elem, title.c_str());
        },
        {200.0f, 40.0f}, titleStyle, {0.0f, -5.0f}, true));

    const api::VipFacts* vip = api::VipFacts::get();
    const uint32_t level = std::max<uint32_t>(vip ? vip->getLevel() : 0, 1);
    screen->addChild(lib::icon("PrevLevel", level - 1, 0.3f, false, {-69.0f, -28.0f}));
    screen->addChild(lib::icon("CurLevel", level, 0.3f, false, {69.0f, -28.0f}));
    UIElement* arrow = addImage(screen, "Arrow", "change_param_arrow", {0.0f, -28.0f}, 0xFFF5DF6Au);
    addImage(arrow, "Shadow", "change_param_arrow", {0.0f, 2.0f}, 0xFF000000u)->setZOrder(-1);

    UIElement* scroller = ui_lib::scroller::createVertical("Scroller", {561.0f, 285.0f}, {0.0f, 150.0f});
    screen->addChild(scroller);
    scroller->setZOrder(10);
    lib::scrollList(scroller, lib::listOfRewardsAndBonuses(level, false, nullptr));

    _startRaysEffect(rays->getAbsCenter(), unsigned(rays->getGlobalZOrder() + 1), kRaysColor, nullptr, 1.0f);
}

void VipNewLevelPopup::_initShowUIEffect() {
    const std::string& label = getName();
    const std::vector<ui_effects::RunningEffect>& running = ui_effects::getRunning();
    if (std::any_of(running.begin(), running.end(), [&](const ui_effects::RunningEffect& run) {
            return run.label == label && run.name == kOpenEffect;
        }))
        return;
    ui_effects::removePattern(label, kOpenEffect);
    ui_effects::EffectInfo info(label, kOpenEffect);
    info.steps.push_back(step("Screen.VipIcon", {hideAtOnce(), fadeIn(kIconIn), shrinkIn(kIconIn, 1.4f)}));
    info.steps.push_back(step("Screen.Ribbon", {hideAtOnce(), fadeIn(kRibbonIn)}));
    for (const char* path : {"Screen.VipIcon.AddIcon", "Screen.VipIcon.Glow"})
        info.steps.push_back(step(path, {new VisibleUIAffector(true, kFlash.start),
                                         new AlphaUIAffector(false, false, TimeRange::SineOut, kFlash.start,
                                                             kFlash.end, 1.0f, 0.0f),
                                         new VisibleUIAffector(false, kFlash.end)}));
    // The step's pieces come in one after another once the ribbon is there.
    const std::pair<const char*, glm::vec2> slides[] = {{"Screen.PrevLevel", {-100.0f, 0.0f}},
                                                        {"Screen.Arrow", {-100.0f, 0.0f}},
                                                        {"Screen.CurLevel", {100.0f, 0.0f}},
                                                        {"Screen.Scroller", {0.0f, 50.0f}},
                                                        {"Screen.CloseBtn", {0.0f, 50.0f}}};
    float start = kRibbonIn.end;
    for (const auto& [path, from] : slides) {
        const Range range{start, start + kSlideTime};
        info.steps.push_back(
            step(path, {hideAtOnce(), new PositionUIAffector(from, true, TimeRange::Linear, 0.0f, 0.0f),
                        new PositionUIAffector(-from, true, TimeRange::SineOut, range.start, range.end),
                        fadeIn(range)}));
        start += kSlideStagger;
    }
    ui_effects::addPattern(info);
}

void VipNewLevelPopup::_initHideUIEffect() {
    _createUIEffect(
        "HidePopup",
        {UIEffectItem("Screen.VipIcon", {0.0f, -50.0f}), UIEffectItem("Screen.Ribbon", {0.0f, -50.0f}),
         UIEffectItem("Screen.PrevLevel", {0.0f, -50.0f}), UIEffectItem("Screen.Arrow", {0.0f, -50.0f}),
         UIEffectItem("Screen.CurLevel", {0.0f, -50.0f}), UIEffectItem("Screen.Scroller", {0.0f, 50.0f}),
         UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f})});
}

} // namespace vip::ui
