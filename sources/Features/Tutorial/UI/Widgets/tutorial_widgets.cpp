#include "sources/Features/Tutorial/UI/Widgets/tutorial_widgets.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <utility>

namespace tutorial_logic::ui::widgets {
namespace {

using lib::BoyAlign;
using Align = UIElement::Align;

constexpr const char* kEnemyImages[] = {"tutorial_enemy_angry", "tutorial_enemy_happy",
                                        "tutorial_enemy_surprised"};
constexpr float kTextWidth = 712.0f;
constexpr glm::vec2 kBubblePadding{40.0f, 80.0f};
constexpr glm::vec2 kBubblePos{292.0f, 10.0f};
constexpr uint32_t kBubbleColor = 0xFFFFFFFF;
constexpr uint32_t kLineColor = 0xFFD1BEAC;
constexpr uint32_t kTapTextColor = 0xFF88603A;
constexpr glm::vec2 kTapTextPos{0.0f, 26.0f};
constexpr uint32_t kGlowColor = 0xFF84BAC2;

bool isRight(BoyAlign align) {
    return align == BoyAlign::Right;
}

// A frame no atlas holds is reported by the image, and the element stays bare.
void setImage(UIElement* element, const char* material, bool mirrored) {
    UIPImage* image = element->getProp<UIPImage>();
    image->setMaterial(material, true);
    image->setFlipX(mirrored);
}

// The speaker on its side: the instructor with a glow behind, or an enemy
// commander with a dark fade down the side of the screen.
void addSpeaker(UIElement* helper, unsigned speaker, BoyAlign align) {
    const bool right = isRight(align);
    const unsigned corner = right ? Align::BottomRight : Align::BottomLeft;
    UIElement* man = UIElement::createChild("Man", helper, 0, true);
    if (speaker < lib::kFirstEnemySpeaker) {
        setImage(man, "tutorial_girl", right);
        man->setAlignAndAnchor(corner, corner);
        UIElement* glow =
            ui_lib::glow::create("FadeVer", {1600.0f, 1600.0f}, {60.0f, 443.0f}, kGlowColor, 0.6f);
        glow->setAlign(corner);
        helper->addChild(glow);
        glow->setZOrder(1);
        return;
    }
    setImage(man, kEnemyImages[speaker - lib::kFirstEnemySpeaker], right);
    man->setAlign(corner);
    man->setPos({300.0f, 278.0f});
    UIElement* fade = UIElement::createChild("FadeVer", helper, 0, true);
    setImage(fade, "tutorial_fade_ver", right);
    const unsigned side = right ? Align::CenterRight : Align::CenterLeft;
    fade->setAlignAndAnchor(side, side);
    fade->setAlpha(0.5f, false);
    const float width = fade->getSize().x;
    fade->getProp<UIPScreenResizable>()->setCallback(
        [width](UIElement* element) {
            if (const UIElement* parent = element->getParent())
                element->setSize({width, parent->getSize().y});
        },
        true);
}

// The speech bubble around the text, with its tail towards the speaker.
void addBubble(UIElement* helper, const char* textKey, BoyAlign align) {
    ui_lib::text::Info style;
    style.size = Font::Size::S30;
    style.color = ui_lib::paper::kTextColor;
    UIElement* text =
        ui_lib::text::createLocalized("Text", textKey, {kTextWidth, -1.0f}, style, {0.0f, 15.0f}, false);
    if (!text)
        return;
    text->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    const glm::vec2 textSize = text->getSize();
    UIElement* bubble =
        ui_lib::text_area::createTinted("Bubble", textSize + kBubblePadding, kBubblePos, kBubbleColor, 1.0f);
    helper->addChild(bubble);
    bubble->setZOrder(20);
    bubble->addChild(text);
    bubble->addChild(ui_lib::line::create("Line", {0.0f, 53.0f}, {textSize.x, 2.0f}, kLineColor, 1.0f));
    ui_lib::text::Info tapStyle;
    tapStyle.size = Font::Size::S20;
    tapStyle.color = kTapTextColor;
    // Below the text, in the room the bubble leaves at its bottom.
    if (UIElement* tap = ui_lib::text::createLocalized("TapText", "IDS_COMMON_TAP_ANYWHERE",
                                                       {kTextWidth, -1.0f}, tapStyle, kTapTextPos, false)) {
        tap->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
        bubble->addChild(tap);
    }
    UIElement* tail = UIElement::createChild("Tail", bubble, 0, true);
    setImage(tail, "tutorial_bubble_tail", isRight(align));
    tail->setPos({0.0f, 20.0f});
    const unsigned corner = isRight(align) ? Align::BottomRight : Align::BottomLeft;
    bubble->setAlignAndAnchor(corner, corner);
    tail->setAlignAndAnchor(isRight(align) ? Align::TopRight : Align::TopLeft,
                            isRight(align) ? Align::TopLeft : Align::TopRight);
}

UIElement* overlayCircle(const glm::vec2& centre, const glm::vec2& size, UIElement* parent,
                         UIElement* previous, float alpha) {
    return battle::ui::lib::addOverlayWithCircle(centre, size, parent, previous, alpha);
}

void allowInput(BasePage* page, UIElement* element) {
    UIElement* root = page->getRoot();
    if (!root)
        return;
    String path;
    element->getPath(path, root);
    page->addForceInputEventElement(path.data());
}

// The layer holds its atlas too: it stays over the pages as a context
// switch closes them all and unloads their atlases.
void setCommonAtlas(const char* atlas, bool add) {
    if (add)
        BasePage::addCommonAtlas(atlas, true);
    else
        BasePage::removeCommonAtlas(atlas);
}

const UIElement* topPageRoot() {
    const auto* top = dynamic_cast<BasePage*>(page_manager::getTopPage());
    return top ? top->getRoot() : nullptr;
}

} // namespace

UIElement* createHelper(const char* textKey, unsigned speaker, lib::BoyAlign align,
                        std::function<void()> onTap) {
    if (speaker >= lib::kSpeakerCount)
        return nullptr;
    UIElement* helper = UIElement::create("Helper", true);
    // A button takes its size from its sprite: it comes before the size.
    if (onTap)
        helper->getProp<UIPButton>()->setClickCallback(std::move(onTap));
    helper->setSize({10.0f, 10.0f});
    helper->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    helper->setZOrder(lib::kLayerZ);
    const unsigned corner = isRight(align) ? Align::BottomRight : Align::BottomLeft;
    helper->setAlignAndAnchor(corner, corner);
    addSpeaker(helper, speaker, align);
    addBubble(helper, textKey, align);
    return helper;
}

void install(Pages pages) {
    lib::WidgetHooks hooks{&createHelper,   &overlayCircle, nullptr,
                           &setCommonAtlas, &allowInput,    &topPageRoot};
    if (pages == Pages::Variants)
        hooks.setPageNameSuffix = &BasePage::setPageNameSuffix;
    lib::setWidgetHooks(std::move(hooks));
}

void uninstall() {
    lib::setWidgetHooks({});
}

} // namespace tutorial_logic::ui::widgets
