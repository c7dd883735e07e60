// Element creation for every widget of the game: the UI-wide default align,
// anchor and new-element flag, the record of the element made last, the parent
// stack of nested layouts, page roots that follow the screen, eyebrow screens,
// plain text and button-skin setters, and the number texts. Main thread only
// (numberToString: any thread). Elements belong to the UI tree, never to
// these helpers; strings returned are the caller's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class Material;
class Page;

namespace ui_tools {

// ---- Element creation and the UI-wide defaults

// Never null; recorded as the last created element, at (0, 0) below `parent`
// (detached when null).
UIElement* createElem(const char* name, int zOrder, UIElement* parent, unsigned align, unsigned anchor);
UIElement* getLastCreatedElem();

unsigned getDefaultAlign();
void setDefaultAlign(unsigned align);
unsigned getDefaultAnchor();
void setDefaultAnchor(unsigned anchor);
// Handed to UIElement::create: true builds in screen units.
bool getNewElemFlag();
void setNewElemFlag(bool screenUnits);

// Sets the defaults for the scope's life and puts the earlier ones back.
class AlignScope {
public:
    AlignScope(unsigned align, unsigned anchor);
    ~AlignScope();
    AlignScope(const AlignScope&) = delete;
    AlignScope& operator=(const AlignScope&) = delete;

private:
    uint32_t mSavedAlign;
    uint32_t mSavedAnchor;
};

void setAlign(UIElement* elem, unsigned align);
void setAnchor(UIElement* elem, unsigned anchor);

// A page's or popup's root below the screen, sized to the screen (less the
// eyebrow insets) now and on every resize.
UIElement* createPageRootElem(const std::string& name);

// ---- Parent stack of nested layouts

void clearParents();
void pushParent(UIElement* parent);
// Null on an empty stack.
UIElement* getParent();
// Null on an empty stack, which stays as it is.
UIElement* popParent();
void setLastCreated(UIElement* elem);
UIElement* getLastCreated();

// ---- Texts and button skins on an existing element (owner never null)

// `size` is the nominal point size; `lineLayout` goes to the text prop as is.
void createText(UIElement* owner, const char* text, int size, const glm::vec2& area, unsigned argb,
                int lineAlignment, const char* fontName, int lineLayout);
void createTextWithShadow(UIElement* owner, const char* text, int size, const glm::vec2& area, unsigned argb,
                          int lineAlignment, const char* fontName, int shadowOffset);
void changeText(UIElement* owner, const char* text);
// A size with a component of 0 or less takes the material's pixel size. A
// texture name that names no material is reported and leaves the owner
// unskinned: pack data can name one that is missing.
UIElement* createButton(UIElement* owner, const glm::vec2& size, const char* textureName);
UIElement* createButton(UIElement* owner, const glm::vec2& size, Material* material);

// ---- Screen and pages

// The screen's aspect ratio reaches "screen_rate_with_eyebrow" (config 0,
// default 2.0, read on the first call).
bool isScreenWithEyebrow();
// The horizontal inset of an eyebrow screen: 25, else 0.
float getEyebrowOffset();
// Every "_lng" becomes "_rus" in Russian and "_eng" in any other language.
const String& replaceLangSuffix(String& name);
// The topmost popup, else the page being switched to, else the base page.
Page* getTopPage();
// The page being switched to, else the base page; popups are not considered.
Page* getActivePage();

// ---- Texts

// The text of an IDS_ key in the current language; the key itself when the
// key is missing.
const char* localize(const char* key);

// ---- Numbers

// The number in plain decimals; `shorten` asks for the short form of big
// amounts, which this form does not make.
String numberToString(int value, bool shorten);

namespace testing {
// Clears the remembered eyebrow ratio, so the next call reads config 0 again.
void forgetEyebrowRatio();
} // namespace testing

} // namespace ui_tools
