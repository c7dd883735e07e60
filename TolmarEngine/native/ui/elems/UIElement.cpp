#include "TolmarEngine/native/ui/elems/UIElement.h"

#include "TolmarEngine/native/core/standin.h"

void UIElement::init() {
    standin::note("UIElement::init");
}

void UIElement::shutdown() {
    standin::note("UIElement::shutdown");
}
