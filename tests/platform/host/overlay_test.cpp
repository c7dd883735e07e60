#include "platform/host/overlay.h"
#include "platform/kit/device_profile.h"
#include "platform/kit/screen.h"
#include "platform/kit/text_input.h"
#include "platform/kit/view.h"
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

} // namespace overlay_test
