#include "platform/host/alert_view.h"
#include "platform/host/overlay.h"
#include "platform/kit/device_profile.h"
#include "platform/kit/screen.h"
#include "platform/kit/text_input.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace overlay_test {

// The pixels of a 200 × 30 point box at `origin` of a 1024 × 768 frame.
std::vector<uint8_t> box(const uint8_t* frame, int x0, int y0) {
    std::vector<uint8_t> out;
    for (int y = y0; y < y0 + 30; ++y)
        out.insert(out.end(), frame + (size_t(y) * 1024 + size_t(x0)) * 4,
                   frame + (size_t(y) * 1024 + size_t(x0) + 200) * 4);
    return out;
}

TEST(ViewOverlayTest, LabelsBackgroundsAndMaskedSecureFieldsAreDrawnOverTheFrame) {
    platform::testing::resetAll();
    kit::driver::setDeviceProfile(*kit::deviceProfileNamed("tablet-1x"));
    auto window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, {1024, 768}});
    window->makeKeyAndVisible();
    auto label = std::make_shared<kit::Label>(kit::Rect{{10, 10}, {200, 30}});
    label->text = "Loading";
    label->fontName = "Courier";
    label->fontSize = 16;
    label->textColor = 0xFFFFFFFF;
    window->addSubview(label);
    const auto addField = [&](double y, const char* text, bool secure) {
        auto field = std::make_shared<kit::TextField>(kit::Rect{{10, y}, {200, 30}});
        field->text = text;
        field->secureTextEntry = secure;
        field->backgroundColor = 0xFFFFFFFF;
        window->addSubview(field);
    };
    addField(100, "abc", true);
    addField(200, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2", false);
    addField(300, "abc", false);

    const std::vector<uint8_t> black(size_t(1024) * 768 * 4, 0);
    host::ViewOverlay overlay;
    const uint8_t* frame = overlay.compose(black.data(), 1024, 768, 1024 * 4);
    const std::vector<uint8_t> labelBox = box(frame, 10, 10);
    int white = 0;
    for (size_t i = 0; i < labelBox.size(); i += 4)
        white += labelBox[i] > 200;
    EXPECT_GT(white, 30) << "the label's text";
    EXPECT_EQ(box(frame, 10, 100), box(frame, 10, 200)) << "one mask character a character";
    EXPECT_NE(box(frame, 10, 100), box(frame, 10, 300));
    EXPECT_EQ(frame[(size_t(500) * 1024 + 500) * 4 + 3], 0) << "the frame is untouched elsewhere";
    platform::testing::resetAll();
}

// The alert over a grey frame: the frame dimmed around a light box, dark text
// in the box's title, and a wait alert's indicator where its buttons would be.
TEST(ViewOverlayTest, APresentedAlertIsDrawnOverTheDimmedFrame) {
    platform::testing::resetAll();
    kit::driver::setDeviceProfile(*kit::deviceProfileNamed("tablet-1x"));
    auto window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, {1024, 768}});
    window->rootViewController = std::make_shared<kit::ViewController>();
    window->makeKeyAndVisible();
    const std::vector<uint8_t> grey(size_t(1024) * 768 * 4, 128);
    const auto pixel = [](const uint8_t* frame, double x, double y) {
        return frame + (size_t(y) * 1024 + size_t(x)) * 4;
    };
    host::ViewOverlay overlay;

    auto alert = std::make_shared<kit::AlertController>("Connection lost", "The server did not answer.");
    alert->addAction({"OK", kit::AlertController::ActionStyle::Cancel, {}});
    ASSERT_TRUE(window->rootViewController->presentViewController(alert, false));
    const host::AlertLayout layout = host::layoutAlert(*alert, {1024, 768});
    const uint8_t* frame = overlay.compose(grey.data(), 1024, 768, 1024 * 4);
    EXPECT_EQ(pixel(frame, 5, 5)[0], 64) << "dimmed outside the box";
    EXPECT_EQ(pixel(frame, layout.box.origin.x + 2, layout.box.origin.y + 2)[0], 0xF2);
    int dark = 0;
    for (double x = layout.title.origin.x; x < layout.title.maxX(); ++x)
        for (double y = layout.title.origin.y; y < layout.title.maxY(); ++y)
            dark += pixel(frame, x, y)[0] < 100;
    EXPECT_GT(dark, 50) << "the title's text";
    const kit::Rect ok = layout.buttons.at(0);
    EXPECT_LT(pixel(frame, ok.origin.x + ok.size.width / 2, ok.origin.y)[0], 0xF2)
        << "the rule above the button";

    alert->press(0);
    auto wait = std::make_shared<kit::AlertController>("", "Please wait...");
    ASSERT_TRUE(window->rootViewController->presentViewController(wait, false));
    const host::AlertLayout waiting = host::layoutAlert(*wait, {1024, 768});
    EXPECT_TRUE(waiting.buttons.empty());
    ASSERT_TRUE(waiting.indicator);
    frame = overlay.compose(grey.data(), 1024, 768, 1024 * 4);
    int spokes = 0;
    for (double x = waiting.indicator->x - 14; x < waiting.indicator->x + 14; ++x)
        for (double y = waiting.indicator->y - 14; y < waiting.indicator->y + 14; ++y)
            spokes += pixel(frame, x, y)[0] < 0xC0;
    EXPECT_GT(spokes, 8) << "the wait alert's indicator";
    platform::testing::resetAll();
}

} // namespace overlay_test
