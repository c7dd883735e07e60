// What the tutorial's variants of the mode map and the campaign page share:
// the lessons they name, their page-kept hand and the replacement of a
// control's input rules and click. Main thread only; a page hand belongs to
// the page's root.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <glm/vec2.hpp>

#include <functional>
#include <initializer_list>

class BasePage;
class UIElement;

namespace tutorial_logic::ui::campaign_tools {

// The global step is one of `steps`.
bool isGlobalStepIn(std::initializer_list<api::GlobalStepType> steps);

// A hand that the page places and keeps, apart from the layer's current
// hand: it lives as long as the page's root.
UIElement* addPageHand(BasePage& page, const glm::vec2& point, int align, int zOrder);

// The page's force-input list becomes `paths`, with "Content.DownloadState"
// when it is not empty.
void setForceInput(BasePage& page, std::initializer_list<const char*> paths);

// The element at `path` below the page's root; null after the soft check
// "elem" when there is none.
UIElement* getCheckedElement(const BasePage& page, const char* path);

// Replaces a control's click; nothing for null.
void replaceClick(UIElement* control, std::function<void()> onClick);

} // namespace tutorial_logic::ui::campaign_tools
