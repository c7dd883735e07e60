#include "platform/host/alert_view.h"

#include "platform/host/host.h"
#include "platform/kit/screen.h"
#include "platform/kit/view.h"
#include "platform/textdraw/textdraw.h"

#include <algorithm>
#include <map>

namespace host {
namespace {

constexpr double kBoxWidth = 270;
constexpr double kMargin = 16;
constexpr double kButtonHeight = 44;
constexpr double kIndicatorHeight = 40;

double wrappedHeight(const std::string& text, double fontSize, double width) {
    if (text.empty())
        return 0;
    return textdraw::boundingRect(textdraw::decodeUtf8(text), textdraw::Font::system(fontSize), {width, 1e6},
                                  textdraw::LineBreak::WordWrap)
        .height;
}

// Where each finger that went down on the alert went down, by finger id.
std::map<int, kit::Point>& fingersDown() {
    static std::map<int, kit::Point> down;
    return down;
}

std::optional<size_t> buttonAt(const AlertLayout& layout, kit::Point p) {
    for (size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].contains(p))
            return i;
    return std::nullopt;
}

} // namespace

kit::AlertController* presentedAlert() {
    kit::Window* window = kit::Window::keyWindow();
    if (!window || !window->rootViewController)
        return nullptr;
    return dynamic_cast<kit::AlertController*>(window->rootViewController->topPresented());
}

AlertLayout layoutAlert(const kit::AlertController& alert, kit::Size screen) {
    AlertLayout layout;
    const double width = std::min(kBoxWidth, std::max(0.0, screen.width - 2 * kMargin));
    const double textWidth = std::max(0.0, width - 2 * kMargin);
    const double titleHeight = wrappedHeight(alert.title(), AlertLayout::kTitleSize, textWidth);
    const double messageHeight = wrappedHeight(alert.message(), AlertLayout::kMessageSize, textWidth);
    const size_t count = alert.actions().size();
    const size_t rows = count == 2 ? 1 : count;
    const double indicator = count == 0 ? kIndicatorHeight : 0;
    const double textBlock = kMargin + titleHeight + (titleHeight > 0 && messageHeight > 0 ? 4 : 0) +
                             messageHeight + indicator + kMargin;
    const double height = textBlock + double(rows) * kButtonHeight;
    layout.box = {{(screen.width - width) / 2, (screen.height - height) / 2}, {width, height}};
    const double left = layout.box.origin.x + kMargin;
    double y = layout.box.origin.y + kMargin;
    layout.title = {{left, y}, {textWidth, titleHeight}};
    y += titleHeight + (titleHeight > 0 && messageHeight > 0 ? 4 : 0);
    layout.message = {{left, y}, {textWidth, messageHeight}};
    if (count == 0)
        layout.indicator =
            kit::Point{layout.box.origin.x + width / 2, y + messageHeight + kIndicatorHeight / 2};
    const double buttonsTop = layout.box.origin.y + textBlock;
    for (size_t i = 0; i < count; ++i) {
        if (count == 2)
            layout.buttons.push_back(
                {{layout.box.origin.x + double(i) * width / 2, buttonsTop}, {width / 2, kButtonHeight}});
        else
            layout.buttons.push_back(
                {{layout.box.origin.x, buttonsTop + double(i) * kButtonHeight}, {width, kButtonHeight}});
    }
    return layout;
}

void deliverTouches(kit::TouchPhase phase, const std::vector<kit::driver::Finger>& fingers) {
    kit::AlertController* alert = presentedAlert();
    std::map<int, kit::Point>& down = fingersDown();
    std::vector<kit::driver::Finger> toViews;
    for (const kit::driver::Finger& finger : fingers) {
        if (phase == kit::TouchPhase::Began) {
            if (alert)
                down[finger.id] = finger.location;
            else
                toViews.push_back(finger);
            continue;
        }
        // A finger that went down on the game before the alert came up
        // still ends there.
        const auto began = down.find(finger.id);
        if (began == down.end()) {
            toViews.push_back(finger);
            continue;
        }
        const kit::Point start = began->second;
        down.erase(began);
        if (phase != kit::TouchPhase::Ended || !alert)
            continue;
        const AlertLayout layout = layoutAlert(*alert, kit::Screen::main().bounds().size);
        const std::optional<size_t> pressed = buttonAt(layout, finger.location);
        if (pressed && pressed == buttonAt(layout, start)) {
            alert->press(*pressed);
            alert = nullptr;
        }
    }
    if (!toViews.empty())
        kit::driver::sendTouches(phase, toViews);
}

std::optional<ShownAlert> shownAlert() {
    const kit::AlertController* alert = presentedAlert();
    if (!alert)
        return std::nullopt;
    const AlertLayout layout = layoutAlert(*alert, kit::Screen::main().bounds().size);
    ShownAlert shown{alert->title(), {}, {}};
    for (size_t i = 0; i < alert->actions().size() && i < layout.buttons.size(); ++i) {
        const kit::Rect& box = layout.buttons[i];
        shown.buttons.push_back(alert->actions()[i].title);
        shown.places.push_back({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    return shown;
}

bool pressAlertKey(AlertKey key) {
    kit::AlertController* alert = presentedAlert();
    if (!alert)
        return false;
    const auto& actions = alert->actions();
    const auto style = key == AlertKey::Default ? kit::AlertController::ActionStyle::Default
                                                : kit::AlertController::ActionStyle::Cancel;
    auto it = std::find_if(actions.begin(), actions.end(),
                           [style](const kit::AlertController::Action& a) { return a.style == style; });
    if (it == actions.end() && key == AlertKey::Default && actions.size() == 1)
        it = actions.begin();
    if (it == actions.end())
        return false;
    alert->press(static_cast<size_t>(it - actions.begin()));
    return true;
}

bool pressAlertButton(size_t index) {
    kit::AlertController* alert = presentedAlert();
    if (!alert || index >= alert->actions().size())
        return false;
    alert->press(index);
    return true;
}

} // namespace host
