// The UI library: its one-time set-up and shut-down (which start and stop the
// toolkit's other UI services), the text-template registry, and the plain
// panel builders: containers, popup skins, paper, headers, the page top bar,
// images, text areas, lines, glows and nine-slice backgrounds. Main thread
// only; every builder returns a new element without a parent (null on a bad
// enumerator), which the caller attaches.
#pragma once

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIElement;
class UIPText;

namespace ui_lib {

using Params = std::vector<UIPLocalizable::FormatParam>;
using Updater = std::function<void(UIElement*)>;

// ---- Set-up

void init();
void shutdown();
bool isInited();

// The active page's asset lookup (name, folder out, resource type) that the
// materials auto-loader asks first; installed by the page bases at start-up.
using AssetFinder = std::function<bool(const char* name, String& folder, resource_loader::ResourceType type)>;
void setActivePageAssetFinder(AssetFinder finder);
// Run by the shut-down: the units summon helper, built above the toolkit,
// installs its destroyer at start-up (null takes it back).
void setSummonHelperDestroyer(void (*destroyer)());

// Marks `elem` as meant to lie over others (a badge, a lock, a menu): the
// layout audit does not count it as covering. Returns `elem`.
UIElement* markOverlay(UIElement* elem);
// Marks `elem` as a light over others (a glow, rays, a gradient): what lies
// under it stays to be read. Returns `elem`.
UIElement* markLight(UIElement* elem);

// ---- Text templates

// A template's element for the text prop that holds its tag.
using TextTemplateFactory = std::function<UIElement*(UIPText* text)>;
// Registers or replaces; a null name does nothing.
void addTextTemplate(const char* name, TextTemplateFactory factory);
// The element of a registered template, else of a built-in one, else null.
UIElement* _createTextTemplElem(const char* name, UIPText* text);

// ---- Panels

namespace empty {
UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos);
UIElement* create(const glm::vec2& size, const glm::vec2& pos);
} // namespace empty

namespace skin {
constexpr glm::vec2 kSmall{696.0f, 473.0f};
constexpr glm::vec2 kMedium{696.0f, 561.0f};
constexpr glm::vec2 kLarge{896.0f, 593.0f};
// Edges tiled along the skin; swallows every touch on its area.
UIElement* create(const glm::vec2& size, const glm::vec2& pos, int zOrder);
UIElement* createSmall(int zOrder);
UIElement* createMedium(int zOrder);
UIElement* createLarge(int zOrder);
// The size of the UI screen, at (0, 0).
UIElement* createFullScreen(int zOrder);
} // namespace skin

namespace paper {
// The colour of text written on paper.
constexpr uint32_t kTextColor = 0xFF282014u;

UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos);
// "Paper" at (0, 15), top centre.
UIElement* create(const glm::vec2& size);
// Sized to the popup (or 100 × 100 without one) less (29, 39), (29, 130),
// (29, 110) or (29, 80).
UIElement* createInPopup(UIElement* popup);
UIElement* createInPopupWithLargeBottom(UIElement* popup);
UIElement* createInPopupWithBottom(UIElement* popup);
UIElement* createInPopupWithSmallBottom(UIElement* popup);
} // namespace paper

namespace header {
enum class Color : int { Brown = 0, Red = 1, Green = 2, Num = 3 };
// The title is a key (bound, following language changes) or shown as it is;
// an updater, when given, writes the title instead.
UIElement* create(const glm::vec2& size, Color color, const char* title, const Params& params,
                  Updater updater);
UIElement* create(UIElement* popup, Color color, const char* title, const Params& params, Updater updater);
UIElement* create(UIElement* popup, const char* title);
UIElement* create(UIElement* popup, const char* title, const Params& params);
UIElement* create(UIElement* popup, Updater updater);
} // namespace header

namespace top_bar {
// Follows the reference element's width on every screen resize.
UIElement* create(const char* titleKey, const Params& params, std::function<void()> onBack,
                  std::function<void()> onHelp, UIElement* reference);
} // namespace top_bar

namespace image {
// At the image's natural size × scale.
UIElement* create(const char* name, const char* imageName, const glm::vec2& pos, float scale);
UIElement* create(const char* name, const char* imageName, const glm::vec2& pos);
UIElement* create(const char* imageName, const glm::vec2& pos, float scale);
UIElement* create(const char* imageName, const glm::vec2& pos);
} // namespace image

namespace text_area {
// What lies over a text area draws above this order.
constexpr int kDrawOrder = 2;
enum class Type : int { Plain = 0, Second = 1, Rounded = 2, RoundedSmall = 3, Tinted = 4, Num = 5 };
UIElement* create(const char* name, Type type, const glm::vec2& size, const glm::vec2& pos);
UIElement* create(const glm::vec2& size, Type type, const glm::vec2& pos);
UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos);
UIElement* create(const glm::vec2& size, const glm::vec2& pos);
UIElement* create2(const char* name, const glm::vec2& size, const glm::vec2& pos);
UIElement* create2(const glm::vec2& size, const glm::vec2& pos);
UIElement* createRoundedPanel(const char* name, float width, const glm::vec2& pos);
UIElement* createRoundedPanelSmall(const char* name, float width, const glm::vec2& pos);
UIElement* createRoundedPanelSmall(float width, const glm::vec2& pos);
UIElement* createTinted(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color,
                        float alpha);
UIElement* createTinted(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
} // namespace text_area

namespace line {
UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* create(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* createHorizontal(const glm::vec2& pos, float length, uint32_t color, float alpha);
UIElement* createVertical(const glm::vec2& pos, float length, uint32_t color, float alpha);
UIElement* createSquare(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* createRect(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
// Lays a dark plate, "Plate", under a light text written on a popup's dim or
// on the screen blurred behind it rather than on a panel: what shows there
// may be as light as the text. The plate is the text's child, so it moves
// and fades with it. Answers the text.
UIElement* underText(UIElement* text);
} // namespace line

namespace glow {
UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* create(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* create(const glm::vec2& pos, uint32_t color, float side, float alpha);
UIElement* createRays(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* createRays(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
} // namespace glow

namespace scaled_bg {
UIElement* create(const char* name, const char* pattern, const glm::vec2& size, const glm::vec2& pos);
UIElement* create(const char* pattern, const glm::vec2& size, const glm::vec2& pos);
} // namespace scaled_bg

} // namespace ui_lib
