#include "sources/Tools/UI/library/ui_library.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/materials_auto_loader.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPScreenshot.h"
#include "sources/Tools/UI/ui_events_marker.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_running_string.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstring>
#include <map>

namespace ui_lib {
namespace ui_library_state {

constexpr unsigned short kResourceChangedEvent = 167;
constexpr const char* kWhiteMaterial = "_white_4x4_";
constexpr const char* kWrapFolder = "textures/ui/wrap_textures";
constexpr int kPaperTouchWallZOrder = -100;
// The skin's edge slices, stand-alone textures so that they can repeat.
const char* const kWrapMaterials[4] = {"skin_cb", "skin_ct", "skin_lc", "skin_rc"};

bool gIsInied = false;

struct Library {
    // Only what the set-up made is released by the shut-down: materials that
    // existed before belong to whoever made them.
    std::vector<Material*> ownedMaterials;
    Material* white = nullptr;
    std::map<std::string, TextTemplateFactory> templates;
    AssetFinder assetFinder;
    void (*summonHelperDestroyer)() = nullptr;
};

Library gLibrary;

// Resource watchers follow amounts through this handler of event 167.
void onResourceChanged(unsigned short, void* param) {
    resources::_onResourceChanged(event::payload<game_event::Id::ResourceChanged>(param));
}

UIElement* textTemplateElem(const char* name, UIPText* text, glm::ivec2&) {
    return _createTextTemplElem(name, text);
}

void createWrapMaterials() {
    for (const char* name : kWrapMaterials) {
        if (Material::findLoaded(name))
            continue;
        const String fileName("%s.png", name);
        Material* mat = Material::create(fileName.data(), kWrapFolder, file::stData);
        if (!TOLMAR_SOFT_ASSERT(mat))
            continue;
        gLibrary.ownedMaterials.push_back(mat);
    }
}

void createWhiteMaterial() {
    gLibrary.white = Material::findLoaded(kWhiteMaterial);
    if (gLibrary.white)
        return;
    Texture* texture = Texture::create(TF_RGBA8888, 4, 4, 0xFFFFFFFFu, kWhiteMaterial);
    if (!texture) {
        TOLMAR_SOFT_ASSERT(!"Fail to create white texture!");
        return;
    }
    gLibrary.white = Material::create(texture, kWhiteMaterial);
    texture->release();
    if (gLibrary.white)
        gLibrary.ownedMaterials.push_back(gLibrary.white);
}

void releaseOwnedMaterials() {
    for (Material* mat : gLibrary.ownedMaterials)
        mat->release();
    gLibrary.ownedMaterials.clear();
    gLibrary.white = nullptr;
}

// The element of a builder: made with the UI-wide defaults, sized and placed.
UIElement* makeElem(const char* name, int zOrder, const glm::vec2& size, const glm::vec2& pos) {
    UIElement* elem = ui_tools::createElem(name, zOrder, nullptr, ui_tools::getDefaultAlign(),
                                           ui_tools::getDefaultAnchor());
    elem->setSize(size);
    elem->setPos(pos, true);
    return elem;
}

UIElement* makeNineSlice(const char* name, int zOrder, const char* pattern, const glm::vec2& size,
                         const glm::vec2& pos, bool tiledEdges) {
    UIElement* elem = makeElem(name, zOrder, size, pos);
    elem->getProp<UIPScaledBg>()->setMaterials(pattern, false, tiledEdges);
    return elem;
}

// An image stretched to `size`, tinted and faded.
UIElement* makeTintedImage(const char* name, const char* imageName, const glm::vec2& size,
                           const glm::vec2& pos, uint32_t color, float alpha) {
    UIElement* elem = image::create(name, imageName, pos, 1.0f);
    elem->getProp<UIPImage>()->setColor(color);
    elem->setAlpha(alpha, false);
    elem->setSize(size);
    return elem;
}

glm::vec2 popupSize(UIElement* popup) {
    return popup ? popup->getSize() : glm::vec2(100.0f, 100.0f);
}

} // namespace ui_library_state

using namespace ui_library_state;

// ---- Set-up

void init() {
    TOLMAR_SOFT_ASSERT(!gIsInied);
    ui_popup_queue::init();
    ui_running_string::init();
    ui_events_marker::init();
    ui_quests_markers::init();
    InGameNotification::init();

    UIPHint::Settings hints;
    hints.closeMode = UIPHint::CloseByPage;
    hints.fontName = "Tahoma-Regular";
    hints.fontSize = 16;
    hints.bubbleMaterial = "hint_bkg";
    hints.arrowMaterial = "hint_arrow";
    hints.defaultWidth = 200;
    hints.padding = {20.0f, 10.0f};
    hints.screenMargin = 5;
    hints.fadeSpeed = 10.0f;
    UIPHint::init(hints);

    UIPScreenshot::init();
    createWrapMaterials();
    event::regHandler(kResourceChangedEvent, onResourceChanged);
    UIPText::setTemplateHandler(textTemplateElem);
    createWhiteMaterial();
    materials_auto_loader::setPathResolver(
        [](const char* name, String& folder, resource_loader::ResourceType type) {
            return gLibrary.assetFinder && gLibrary.assetFinder(name, folder, type);
        });
    collect_effect::setCardHook([](const gameAPI::RewardItem& item, float scale) -> UIElement* {
        switch (item.getType()) {
        case gameAPI::RewardItem::Type::Resource:
            return resources::createCard(item.getResource().type, 0, glm::vec2(0.0f), scale);
        case gameAPI::RewardItem::Type::Unit:
        case gameAPI::RewardItem::Type::Equipment: {
            UIElement* card = reward::itemCard(item);
            card->scaleToSize(card->getSize() * scale, true);
            return card;
        }
        default:
            return nullptr;
        }
    });
    gIsInied = true;
}

void shutdown() {
    TOLMAR_SOFT_ASSERT(gIsInied);
    collect_effect::setCardHook(nullptr);
    UIPText::setTemplateHandler(nullptr);
    event::unregHandler(kResourceChangedEvent, onResourceChanged);
    resources::_dropWatchers();
    materials_auto_loader::setPathResolver(nullptr);
    releaseOwnedMaterials();
    ui_popup_queue::release();
    ui_running_string::shutdown();
    ui_events_marker::shutdown();
    ui_quests_markers::release();
    InGameNotification::destroy();
    UIPScreenshot::release();
    if (gLibrary.summonHelperDestroyer)
        gLibrary.summonHelperDestroyer();
    gIsInied = false;
}

bool isInited() {
    return gIsInied;
}

void setActivePageAssetFinder(AssetFinder finder) {
    gLibrary.assetFinder = std::move(finder);
}

void setSummonHelperDestroyer(void (*destroyer)()) {
    gLibrary.summonHelperDestroyer = destroyer;
}

// ---- Text templates

void addTextTemplate(const char* name, TextTemplateFactory factory) {
    if (name)
        gLibrary.templates[name] = std::move(factory);
}

UIElement* _createTextTemplElem(const char* name, UIPText* text) {
    const auto found = name ? gLibrary.templates.find(name) : gLibrary.templates.end();
    if (found == gLibrary.templates.end() || !found->second)
        return _createBuiltInTemplElem(name, text);
    return found->second(text);
}

// ---- Panels

UIElement* empty::create(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    return makeElem(name, 2, size, pos);
}

UIElement* empty::create(const glm::vec2& size, const glm::vec2& pos) {
    return create("Empty", size, pos);
}

UIElement* skin::create(const glm::vec2& size, const glm::vec2& pos, int zOrder) {
    UIElement* elem = makeNineSlice("Skin", zOrder, "skin_%s", size, pos, true);
    elem->getProp<UIPTouchWall>();
    return elem;
}

UIElement* skin::createSmall(int zOrder) {
    return create(kSmall, {0.0f, 0.0f}, zOrder);
}

UIElement* skin::createMedium(int zOrder) {
    return create(kMedium, {0.0f, 0.0f}, zOrder);
}

UIElement* skin::createLarge(int zOrder) {
    return create(kLarge, {0.0f, 0.0f}, zOrder);
}

UIElement* skin::createFullScreen(int zOrder) {
    return create(UIElement::getScreen()->getSize(), {0.0f, 0.0f}, zOrder);
}

UIElement* paper::create(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    UIElement* elem = makeNineSlice(name, 3, "paper_%s", size, pos, false);
    // Touches go by draw order: the wall lies under everything the paper
    // holds (the close cross is a tab drawn at -2), so it swallows only the
    // touches its controls leave.
    UIElement* wall = ui_tools::createElem("TouchWall", kPaperTouchWallZOrder, elem,
                                           ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    wall->setSize(size);
    wall->getProp<UIPTouchWall>();
    return elem;
}

UIElement* paper::create(const glm::vec2& size) {
    UIElement* elem = create("Paper", size, {0.0f, 15.0f});
    elem->setAlignAndAnchor(1, 1);
    return elem;
}

UIElement* paper::createInPopup(UIElement* popup) {
    return create(popupSize(popup) - glm::vec2(29.0f, 39.0f));
}

UIElement* paper::createInPopupWithLargeBottom(UIElement* popup) {
    return create(popupSize(popup) - glm::vec2(29.0f, 130.0f));
}

UIElement* paper::createInPopupWithBottom(UIElement* popup) {
    return create(popupSize(popup) - glm::vec2(29.0f, 110.0f));
}

UIElement* paper::createInPopupWithSmallBottom(UIElement* popup) {
    return create(popupSize(popup) - glm::vec2(29.0f, 80.0f));
}

UIElement* header::create(const glm::vec2& size, Color color, const char* title, const Params& params,
                          Updater updater) {
    static const uint32_t kColors[int(Color::Num)] = {0xFF33291Au, 0xFF781106u, 0xFF2A5225u};
    if (int(color) < 0 || color >= Color::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Color"
                                " enum value!!!",
                               "value '%d'", int(color));
        return nullptr;
    }
    UIElement* elem = makeNineSlice("Header", 1, "header_%s", size, {0.0f, 39.0f}, false);
    elem->setAlign(1);
    elem->getProp<UIPScaledBg>()->setColor(kColors[int(color)]);
    text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S40;
    style.color = 0xFFEEDCB9u;
    // Centred on the band, not below its middle: the title's line fills the
    // band, and a descender set lower would hang out of it.
    UIElement* label = text::create("Text", nullptr, {size.x - 10.0f, size.y}, style, {0.0f, 0.0f}, true);
    elem->addChild(label);
    if (updater)
        label->getProp<UIPLocalizable>()->setCallback(std::move(updater));
    else if (title && localization::hasString(title)) {
        if (params.empty())
            label->getProp<UIPLocalizable>()->setKey(title);
        else
            label->getProp<UIPLocalizable>()->setKeyAndParams(title, params);
    } else if (title)
        label->getProp<UIPText>()->setPlainText(title);
    return elem;
}

UIElement* header::create(UIElement* popup, Color color, const char* title, const Params& params,
                          Updater updater) {
    return create({popupSize(popup).x - 38.0f, 44.0f}, color, title, params, std::move(updater));
}

UIElement* header::create(UIElement* popup, const char* title) {
    return create(popup, Color::Brown, title, Params(), nullptr);
}

UIElement* header::create(UIElement* popup, const char* title, const Params& params) {
    return create(popup, Color::Brown, title, params, nullptr);
}

UIElement* header::create(UIElement* popup, Updater updater) {
    return create(popup, Color::Brown, nullptr, Params(), std::move(updater));
}

UIElement* top_bar::create(const char* titleKey, const Params& params, std::function<void()> onBack,
                           std::function<void()> onHelp, UIElement* reference) {
    UIElement* bar = empty::create("top_bar", {10.0f, 10.0f}, {0.0f, 35.0f});
    bar->setAlign(1);
    UIElement* panel = image::create("Panel", "text_area_3_c", {10.0f, 0.0f}, 1.0f);
    panel->getProp<UIPImage>()->setColor(0xFF000000u);
    panel->setAlpha(0.5f, false);
    panel->setAlignAndAnchor(3, 3);
    bar->addChild(panel);
    text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S30;
    style.color = 0xFFEEDCB9u;
    if (UIElement* title =
            text::createLocalized("Title", titleKey, params, {800.0f, 40.0f}, style, {0.0f, 3.0f}, true)) {
        title->setZOrder(4);
        bar->addChild(title);
    }
    const struct {
        const char* name;
        button::Color color;
        const char* icon;
        std::function<void()>& callback;
        float x;
    } buttons[2] = {{"BackBtn", button::Color::Color7, "button_icon_close_2", onBack, 34.0f},
                    {"HelpBtn", button::Color::Color5, "button_icon_help", onHelp, 93.0f}};
    for (const auto& b : buttons)
        if (UIElement* btn = button::createIcon(b.name, b.color, b.icon, b.callback, {b.x, 0.0f}, false)) {
            btn->setAlign(5);
            bar->addChild(btn);
        }
    bar->getProp<UIPScreenResizable>()->setCallback(
        [reference](UIElement* self) {
            if (!reference)
                return;
            const float width = reference->getSize().x;
            self->setSize({width, 10.0f});
            if (UIElement* panelChild = self->getChild("Panel"))
                panelChild->setSize({width - 135.0f, 40.0f});
        },
        true);
    return bar;
}

UIElement* image::create(const char* name, const char* imageName, const glm::vec2& pos, float scale) {
    UIElement* elem =
        ui_tools::createElem(name, 2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    elem->getProp<UIPImage>()->setMaterial(imageName, true);
    elem->setSize(elem->getSize() * scale);
    elem->setPos(pos, true);
    // The glows light what they lie over, wherever a screen puts them.
    if (imageName && (std::strcmp(imageName, "glow") == 0 || std::strcmp(imageName, "glow_2") == 0 ||
                      std::strcmp(imageName, "glow_rays") == 0))
        markLight(elem);
    return elem;
}

UIElement* image::create(const char* name, const char* imageName, const glm::vec2& pos) {
    return create(name, imageName, pos, 1.0f);
}

UIElement* image::create(const char* imageName, const glm::vec2& pos, float scale) {
    return create("Image", imageName, pos, scale);
}

UIElement* image::create(const char* imageName, const glm::vec2& pos) {
    return create("Image", imageName, pos, 1.0f);
}

UIElement* text_area::create(const char* name, Type type, const glm::vec2& size, const glm::vec2& pos) {
    static const char* const kPatterns[int(Type::Num)] = {
        "text_area_%s", "text_area_2_%s", "rounded_panel_%s", "rounded_panel_small_%s", "text_area_3_%s"};
    if (int(type) < 0 || type >= Type::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Type"
                                " enum value!!!",
                               "value '%d'", int(type));
        return nullptr;
    }
    return makeNineSlice(name, kDrawOrder, kPatterns[int(type)], size, pos, false);
}

UIElement* text_area::create(const glm::vec2& size, Type type, const glm::vec2& pos) {
    return create("TextArea", type, size, pos);
}

UIElement* text_area::create(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    return create(name, Type::Plain, size, pos);
}

UIElement* text_area::create(const glm::vec2& size, const glm::vec2& pos) {
    return create("TextArea", Type::Plain, size, pos);
}

UIElement* text_area::create2(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    return create(name, Type::Second, size, pos);
}

UIElement* text_area::create2(const glm::vec2& size, const glm::vec2& pos) {
    return create("TextArea", Type::Second, size, pos);
}

UIElement* text_area::createRoundedPanel(const char* name, float width, const glm::vec2& pos) {
    return create(name, Type::Rounded, {width, 31.0f}, pos);
}

UIElement* text_area::createRoundedPanelSmall(const char* name, float width, const glm::vec2& pos) {
    return create(name, Type::RoundedSmall, {width, 19.0f}, pos);
}

UIElement* text_area::createRoundedPanelSmall(float width, const glm::vec2& pos) {
    return createRoundedPanelSmall("TextArea", width, pos);
}

UIElement* text_area::createTinted(const char* name, const glm::vec2& size, const glm::vec2& pos,
                                   uint32_t color, float alpha) {
    UIElement* elem = create(name, Type::Tinted, size, pos);
    elem->getProp<UIPScaledBg>()->setColor(color);
    elem->setAlpha(alpha, false);
    return elem;
}

UIElement* text_area::createTinted(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha) {
    return createTinted("TextArea", size, pos, color, alpha);
}

UIElement* line::create(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color,
                        float alpha) {
    return makeTintedImage(name, "text_area_3_c", size, pos, color, alpha);
}

UIElement* line::create(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha) {
    return create("Line", size, pos, color, alpha);
}

UIElement* line::createHorizontal(const glm::vec2& pos, float length, uint32_t color, float alpha) {
    return create("Line", {length, 2.0f}, pos, color, alpha);
}

UIElement* line::createVertical(const glm::vec2& pos, float length, uint32_t color, float alpha) {
    return create("Line", {2.0f, length}, pos, color, alpha);
}

UIElement* line::createSquare(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha) {
    return create("Square", size, pos, color, alpha);
}

UIElement* line::createRect(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color,
                            float alpha) {
    return create(name, size, pos, color, alpha);
}

UIElement* line::underText(UIElement* text) {
    if (!text)
        return nullptr;
    UIElement* plate = create("Plate", text->getSize() + glm::vec2(30.0f, 8.0f), glm::vec2(0.0f), 0xFF000000u, 0.6f);
    plate->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::Center);
    plate->setZOrder(-1);
    text->addChild(plate);
    return text;
}

UIElement* markOverlay(UIElement* elem) {
    if (elem)
        elem->getProp<UIPOverlay>();
    return elem;
}

UIElement* markLight(UIElement* elem) {
    if (elem)
        elem->getProp<UIPOverlay>()->setLight(true);
    return elem;
}

UIElement* glow::create(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color,
                        float alpha) {
    return markLight(makeTintedImage(name, "glow_2", size, pos, color, alpha));
}

UIElement* glow::create(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha) {
    return create("Glow", size, pos, color, alpha);
}

UIElement* glow::create(const glm::vec2& pos, uint32_t color, float side, float alpha) {
    return create("Glow", {side, side}, pos, color, alpha);
}

UIElement* glow::createRays(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color,
                            float alpha) {
    return markLight(makeTintedImage(name, "glow_rays", size, pos, color, alpha));
}

UIElement* glow::createRays(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha) {
    return createRays("Rays", size, pos, color, alpha);
}

UIElement* scaled_bg::create(const char* name, const char* pattern, const glm::vec2& size,
                             const glm::vec2& pos) {
    return makeNineSlice(name, 2, pattern, size, pos, false);
}

UIElement* scaled_bg::create(const char* pattern, const glm::vec2& size, const glm::vec2& pos) {
    return create("ScaledBg", pattern, size, pos);
}

} // namespace ui_lib
