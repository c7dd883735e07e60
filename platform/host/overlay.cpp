#include "platform/host/overlay.h"

#include "platform/host/alert_view.h"
#include "platform/kit/screen.h"
#include "platform/kit/text_input.h"
#include "platform/kit/view.h"
#include "platform/textdraw/textdraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace host {
namespace {

// BGRA pixels of the frame with the scale from window points to them.
struct Canvas {
    uint8_t* bgra;
    int width, height;
    double scale;
};

// Source-over of a premultiplied RGBA pixel onto a BGRA one.
void blendPremultiplied(uint8_t* dst, const uint8_t* src) {
    const unsigned keep = 255 - src[3];
    const uint8_t ordered[4] = {src[2], src[1], src[0], src[3]};
    for (int i = 0; i < 4; ++i)
        dst[i] = uint8_t(ordered[i] + (dst[i] * keep + 127) / 255);
}

void fill(Canvas& canvas, kit::Rect rect, uint32_t rgba) {
    const unsigned alpha = rgba & 0xFF;
    if (alpha == 0)
        return;
    const uint8_t src[4] = {uint8_t(((rgba >> 24) & 0xFF) * alpha / 255),
                            uint8_t(((rgba >> 16) & 0xFF) * alpha / 255),
                            uint8_t(((rgba >> 8) & 0xFF) * alpha / 255), uint8_t(alpha)};
    const long x0 = std::max(0L, std::lround(rect.origin.x * canvas.scale));
    const long y0 = std::max(0L, std::lround(rect.origin.y * canvas.scale));
    const long x1 = std::min(long(canvas.width), std::lround(rect.maxX() * canvas.scale));
    const long y1 = std::min(long(canvas.height), std::lround(rect.maxY() * canvas.scale));
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x)
            blendPremultiplied(canvas.bgra + (size_t(y) * size_t(canvas.width) + size_t(x)) * 4, src);
}

// Text in `rect` (window points): one line vertically centred as labels are,
// or lines wrapped from the top.
void text(Canvas& canvas, kit::Rect rect, const std::string& utf8, const std::string& fontName,
          double fontSize, uint32_t rgba, textdraw::Align align,
          textdraw::LineBreak lineBreak = textdraw::LineBreak::Clip) {
    if (utf8.empty() || (rgba & 0xFF) == 0)
        return;
    const double size = fontSize * canvas.scale;
    std::optional<textdraw::Font> font =
        fontName.empty() ? std::nullopt : textdraw::Font::named(fontName, size);
    if (!font)
        font = textdraw::Font::system(size);
    const int w = int(std::ceil(rect.size.width * canvas.scale));
    const int h = int(std::ceil(rect.size.height * canvas.scale));
    if (w <= 0 || h <= 0)
        return;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    textdraw::Bitmap bitmap{pixels.data(), w, h};
    const std::u32string line = textdraw::decodeUtf8(utf8);
    const double top =
        lineBreak == textdraw::LineBreak::WordWrap ? 0.0 : std::max(0.0, (h - font->lineHeight()) / 2);
    textdraw::draw(bitmap, line, *font, {{0, top}, {double(w), double(h) - top}}, lineBreak, align,
                   rgba >> 8);
    const long left = std::lround(rect.origin.x * canvas.scale);
    const long up = std::lround(rect.origin.y * canvas.scale);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const long cx = left + x, cy = up + y;
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height)
                continue;
            blendPremultiplied(canvas.bgra + (size_t(cy) * size_t(canvas.width) + size_t(cx)) * 4,
                               pixels.data() + (size_t(y) * size_t(w) + size_t(x)) * 4);
        }
}

// Eight spokes around the centre, as the spinning indicator looks at rest.
void spokes(Canvas& canvas, kit::Point centre, bool large, uint32_t colour) {
    const double radius = large ? 12 : 7, dot = large ? 3 : 2;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        const kit::Point p{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        fill(canvas, {{p.x - dot / 2, p.y - dot / 2}, {dot, dot}}, colour);
    }
}

void indicator(Canvas& canvas, const kit::ActivityIndicatorView& view, kit::Point centre) {
    const bool large = view.style() == kit::ActivityIndicatorView::Style::WhiteLarge;
    spokes(canvas, centre, large,
           view.style() == kit::ActivityIndicatorView::Style::Gray ? 0x808080FF : 0xFFFFFFFF);
}

// The presented alert over a dimmed frame: a light box with its title, its
// message and a row or a stack of buttons under thin rules.
void alertBox(Canvas& canvas, const kit::AlertController& alert, kit::Size screen) {
    const AlertLayout layout = layoutAlert(alert, screen);
    fill(canvas, {{0, 0}, screen}, 0x00000080);
    fill(canvas, layout.box, 0xF2F2F2FF);
    text(canvas, layout.title, alert.title(), "", AlertLayout::kTitleSize, 0x111111FF,
         textdraw::Align::Center, textdraw::LineBreak::WordWrap);
    text(canvas, layout.message, alert.message(), "", AlertLayout::kMessageSize, 0x333333FF,
         textdraw::Align::Center, textdraw::LineBreak::WordWrap);
    if (layout.indicator)
        spokes(canvas, *layout.indicator, true, 0x808080FF);
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        const kit::Rect& button = layout.buttons[i];
        fill(canvas, {button.origin, {button.size.width, 1}}, 0xC6C6C6FF);
        if (button.origin.x > layout.box.origin.x)
            fill(canvas, {button.origin, {1, button.size.height}}, 0xC6C6C6FF);
        text(canvas, button, alert.actions()[i].title, "", AlertLayout::kButtonSize, 0x1A5FB4FF,
             textdraw::Align::Center);
    }
}

// An open field's text (one mask character a character when secure), or its
// placeholder in grey.
void inputText(Canvas& canvas, kit::Rect rect, const kit::TextInput& input) {
    const auto* field = dynamic_cast<const kit::TextField*>(&input);
    std::string shown = input.text;
    uint32_t colour = input.textColor;
    if (field && field->secureTextEntry) {
        shown.clear();
        for (size_t i = 0; i < kit::characterCount(input.text); ++i)
            shown += "\xE2\x80\xA2";
    }
    if (shown.empty() && field) {
        shown = field->placeholder;
        colour = 0xB0B0B0FF;
    }
    const textdraw::Align align = input.alignment == kit::TextAlignment::Center  ? textdraw::Align::Center
                                  : input.alignment == kit::TextAlignment::Right ? textdraw::Align::Right
                                                                                 : textdraw::Align::Left;
    text(canvas, rect, shown, input.fontName, input.fontSize, colour, align);
}

void drawTree(Canvas& canvas, const kit::View& view) {
    if (view.hidden)
        return;
    const kit::Point origin = view.convertToWindow({0, 0});
    const kit::Rect rect{origin, view.frame().size};
    fill(canvas, rect, view.backgroundColor);
    if (const auto* input = dynamic_cast<const kit::TextInput*>(&view))
        inputText(canvas, rect, *input);
    else if (const auto* label = dynamic_cast<const kit::Label*>(&view))
        text(canvas, rect, label->text, label->fontName, label->fontSize, label->textColor,
             textdraw::Align::Left);
    else if (const auto* spinner = dynamic_cast<const kit::ActivityIndicatorView*>(&view);
             spinner && spinner->isAnimating())
        indicator(canvas, *spinner, {origin.x + rect.size.width / 2, origin.y + rect.size.height / 2});
    for (const auto& child : view.subviews())
        drawTree(canvas, *child);
}

} // namespace

const uint8_t* ViewOverlay::compose(const uint8_t* bgra, int width, int height, size_t stride) {
    const size_t row = size_t(width) * 4;
    mFrame.resize(row * size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(mFrame.data() + size_t(y) * row, bgra + size_t(y) * stride, row);
    kit::Window* window = kit::Window::keyWindow();
    const double points = kit::Screen::main().bounds().size.width;
    if (!window || points <= 0)
        return mFrame.data();
    Canvas canvas{mFrame.data(), width, height, width / points};
    drawTree(canvas, *window);
    if (const kit::AlertController* alert = presentedAlert())
        alertBox(canvas, *alert, kit::Screen::main().bounds().size);
    return mFrame.data();
}

} // namespace host
