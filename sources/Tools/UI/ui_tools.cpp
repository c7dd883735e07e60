#include "sources/Tools/UI/ui_tools.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"

#include <cstring>
#include <optional>
#include <vector>

namespace ui_tools {
namespace {

constexpr float kDefaultEyebrowRatio = 2.0f;
// Width a page root gives up on an eyebrow screen, half of it on each side.
constexpr float kEyebrowRootInset = 120.0f;
constexpr float kEyebrowOffset = 25.0f;

struct BuilderState {
    unsigned defaultAlign = UIElement::Align::Center;
    unsigned defaultAnchor = UIElement::Anchor::Center;
    bool newElemFlag = true;
    UIElement* lastCreatedElem = nullptr;
    std::vector<UIElement*> parents;
    UIElement* layoutLast = nullptr;
    std::optional<float> eyebrowRatio;
};

BuilderState gBuilder;

float eyebrowRatio() {
    if (!gBuilder.eyebrowRatio) {
        plist::Element* root = config::getNum() > 0 ? config::get(0) : nullptr;
        gBuilder.eyebrowRatio =
            plist::Elem(root).getElem("screen_rate_with_eyebrow").getFloat(kDefaultEyebrowRatio);
    }
    return *gBuilder.eyebrowRatio;
}

void resizePageRoot(UIElement* root) {
    root->setSize(getPageRootSize());
}

} // namespace

// ---- Element creation and the UI-wide defaults

UIElement* createElem(const char* name, int zOrder, UIElement* parent, unsigned align, unsigned anchor) {
    UIElement* elem = UIElement::create(name, gBuilder.newElemFlag);
    gBuilder.lastCreatedElem = elem;
    if (parent)
        parent->addChild(elem);
    elem->setZOrder(zOrder);
    elem->setPos(glm::vec2(0.0f), false);
    setAlign(elem, align);
    setAnchor(elem, anchor);
    return elem;
}

UIElement* getLastCreatedElem() {
    return gBuilder.lastCreatedElem;
}

unsigned getDefaultAlign() {
    return gBuilder.defaultAlign;
}

void setDefaultAlign(unsigned align) {
    gBuilder.defaultAlign = align;
}

unsigned getDefaultAnchor() {
    return gBuilder.defaultAnchor;
}

void setDefaultAnchor(unsigned anchor) {
    gBuilder.defaultAnchor = anchor;
}

bool getNewElemFlag() {
    return gBuilder.newElemFlag;
}

void setNewElemFlag(bool screenUnits) {
    gBuilder.newElemFlag = screenUnits;
}

AlignScope::AlignScope(unsigned align, unsigned anchor)
    : mSavedAlign(gBuilder.defaultAlign), mSavedAnchor(gBuilder.defaultAnchor) {
    gBuilder.defaultAlign = align;
    gBuilder.defaultAnchor = anchor;
}

AlignScope::~AlignScope() {
    gBuilder.defaultAlign = mSavedAlign;
    gBuilder.defaultAnchor = mSavedAnchor;
}

void setAlign(UIElement* elem, unsigned align) {
    TOLMAR_ASSERT(elem);
    elem->setAlign(align);
}

void setAnchor(UIElement* elem, unsigned anchor) {
    TOLMAR_ASSERT(elem);
    elem->setAnchor(anchor);
}

glm::vec2 getPageRootSize() {
    glm::vec2 size = render::get()->getScreenSize();
    if (isScreenWithEyebrow())
        size.x -= kEyebrowRootInset;
    return size;
}

UIElement* createPageRootElem(const std::string& name) {
    UIElement* root =
        createElem(name.c_str(), 1, UIElement::getScreen(), gBuilder.defaultAlign, gBuilder.defaultAnchor);
    root->setPos(glm::vec2(0.0f), false);
    root->getProp<UIPScreenResizable>()->setCallback(resizePageRoot, true);
    return root;
}

// ---- Parent stack of nested layouts

void clearParents() {
    gBuilder.parents.clear();
}

void pushParent(UIElement* parent) {
    gBuilder.parents.push_back(parent);
}

UIElement* getParent() {
    return gBuilder.parents.empty() ? nullptr : gBuilder.parents.back();
}

UIElement* popParent() {
    if (gBuilder.parents.empty())
        return nullptr;
    UIElement* top = gBuilder.parents.back();
    gBuilder.parents.pop_back();
    return top;
}

void setLastCreated(UIElement* elem) {
    gBuilder.layoutLast = elem;
}

UIElement* getLastCreated() {
    return gBuilder.layoutLast;
}

UIElement* placeInParent(UIElement* elem) {
    if (!elem)
        return nullptr;
    setLastCreated(elem);
    if (UIElement* parent = getParent())
        parent->addChild(elem);
    return elem;
}

// ---- Texts and button skins

void createText(UIElement* owner, const char* text, int size, const glm::vec2& area, unsigned argb,
                int lineAlignment, const char* fontName, int lineLayout) {
    TOLMAR_ASSERT(owner);
    // The text prop keeps sizes one above the nominal ones.
    owner->getProp<UIPText>()->setup(text, fontName, size + 1, argb, area, UIPText::FitElement, lineAlignment,
                                     static_cast<uint32_t>(lineLayout));
}

void createTextWithShadow(UIElement* owner, const char* text, int size, const glm::vec2& area, unsigned argb,
                          int lineAlignment, const char* fontName, int shadowOffset) {
    TOLMAR_ASSERT(owner);
    owner->getProp<UIPText>()->setShadow(glm::vec2(0.0f, float(shadowOffset)));
    createText(owner, text, size, area, argb, lineAlignment, fontName, 0);
}

void changeText(UIElement* owner, const char* text) {
    TOLMAR_ASSERT(owner);
    owner->getProp<UIPText>()->setText(text);
}

UIElement* createButton(UIElement* owner, const glm::vec2& size, const char* textureName) {
    Material* mat = textureName ? Material::get(textureName) : nullptr;
    if (!TOLMAR_SOFT_ASSERT_MSG(mat, "tex = '%s'", textureName ? textureName : "null"))
        return owner;
    return createButton(owner, size, mat);
}

UIElement* createButton(UIElement* owner, const glm::vec2& size, Material* material) {
    TOLMAR_ASSERT(owner);
    owner->setSize(size.x > 0.0f && size.y > 0.0f ? size : material->getPixelSize());
    UIPButton* button = owner->getProp<UIPButton>();
    button->setHighlight(true);
    button->setStateMaterial(UIPButton::State::Normal, material, glm::vec2(0.0f), glm::vec2(1.0f),
                             0xFFFFFFFFu);
    return owner;
}

// ---- Screen and pages

bool isScreenWithEyebrow() {
    const float ratio = eyebrowRatio();
    const glm::vec2 screen = render::get()->getScreenSize();
    return screen.y > 0.0f && screen.x / screen.y >= ratio;
}

float getEyebrowOffset() {
    return isScreenWithEyebrow() ? kEyebrowOffset : 0.0f;
}

const String& replaceLangSuffix(String& name) {
    const bool russian = localization::getLanguage() == localization::getLanguageByName("russian");
    name.replace("_lng", russian ? "_rus" : "_eng");
    return name;
}

bool isWebAddress(const char* url) {
    return url && (std::strncmp(url, "https://", 8) == 0 || std::strncmp(url, "http://", 7) == 0) &&
           !std::strpbrk(url, " \t\r\n");
}

Page* getTopPage() {
    return page_manager::getTopPage();
}

Page* getActivePage() {
    return page_manager::getCurrentPage();
}

namespace testing {

void forgetEyebrowRatio() {
    gBuilder.eyebrowRatio.reset();
}

} // namespace testing

} // namespace ui_tools
