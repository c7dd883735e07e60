// Element creation for every widget of the game: the UI-wide default align,
// anchor and new-element flag, the record of the element made last, the parent
// stack of nested layouts, page roots that follow the screen, eyebrow screens,
// plain text and button-skin setters, and the localized, time and number
// texts. Main thread only (numberToString and toRoman: any thread). Elements
// belong to the UI tree, never to these helpers; strings returned are the
// caller's, except localize's, which the string tables own.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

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
// The size page roots take on the screen as it is now, for layouts that
// follow a resize before their root has.
glm::vec2 getPageRootSize();

// ---- Parent stack of nested layouts

void clearParents();
void pushParent(UIElement* parent);
// Null on an empty stack.
UIElement* getParent();
// Null on an empty stack, which stays as it is.
UIElement* popParent();
void setLastCreated(UIElement* elem);
UIElement* getLastCreated();
// A built element goes under the current parent (if any) and becomes the
// last created; null stays null.
UIElement* placeInParent(UIElement* elem);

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
// Outside text opened as an address: an http or https address without
// blanks; anything else is refused by the caller.
bool isWebAddress(const char* url);

// The topmost popup, else the page being switched to, else the base page.
Page* getTopPage();
// The page being switched to, else the base page; popups are not considered.
Page* getActivePage();

// ---- Localized texts, times and numbers (ui_tools_texts.cpp)

// The key's text, or the key itself when the tables lack it. Lives until the
// next reload of the tables.
const char* localize(const char* key);
std::string localizeWithParams(const char* key, const std::vector<UIPLocalizable::FormatParam>& params);

// "mm:ss", or "hh:mm:ss" with hours present or forced; hours may pass 24.
String timeToClockString(int64_t seconds, bool forceHours);
// The two largest units from the largest non-zero one ("1d 05h"); the
// second is dropped when it is 0 or when only the first is wanted.
String timeToShortString(int64_t seconds, bool firstUnitOnly);
// Three units from the largest non-zero one ("1d 05h 03m").
String timeToLongString(int64_t seconds);
// "&time ago" by the largest whole unit, or "just now" under a minute.
String timeAgoToString(int64_t seconds);
// The local calendar date: "07 <month> 2024", or "07.03.2024".
String dateToString(int64_t unixTime, bool monthName);
// Month 1..12 to its key; any other month is reported and gives January's.
const char* getMonthKey(unsigned month);
String monthAndNumberToString(unsigned month, unsigned number);

// Plain decimals, or with `shorten` the short form of amounts from 1000 on
// ("1.23K", "12.3K", "1.50M"). Every value prints, the extremes included.
String numberToString(int value, bool shorten);
String numberToString(unsigned int value, bool shorten);
String numberToString(long long value, bool shorten);
String numberToString(unsigned long long value, bool shorten);

// Roman numerals "I".."X" for 1..10; any other value gives three X letters
// (above 10 reported).
const char* toRoman(unsigned value);

namespace testing {
// Clears the remembered eyebrow ratio, so the next call reads config 0 again.
void forgetEyebrowRatio();
} // namespace testing

} // namespace ui_tools
