#include "TolmarEngine/native/tools/debug_draw.h"

#include "TolmarEngine/native/core/event.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace debug_draw_test {

using test_support::logs;

// Each hook call, in order, with the renderer's answers set by the test.
struct Recorder {
    std::vector<std::string> calls;
    bool hasRender = true;
    bool shaderUsable = true;
};
Recorder gRecorder;

void note(const std::string& call) {
    gRecorder.calls.push_back(call);
}

constexpr debug_draw::RenderHooks kRecordingHooks = {
    [] { return gRecorder.hasRender; },
    [] {
        note("createShader");
        return gRecorder.shaderUsable;
    },
    [] { note("releaseShader"); },
    [](const void*) { note("bind"); },
    [] { note("unbind"); },
    [] { note("vp 3D"); },
    [] { note("vp 2D"); },
    [](float size) { note("pointSize " + std::to_string(int(size))); },
    [](const void*, unsigned count) { note("drawLines " + std::to_string(count)); },
};

void onDebugEvent(unsigned short id, void*) {
    note("event " + std::to_string(id));
}

class DebugDraw : public testing::Test {
protected:
    void SetUp() override {
        gRecorder = {};
        event::init();
        event::regHandler(event::Id::DebugDraw3D, onDebugEvent);
        event::regHandler(event::Id::DebugDraw2D, onDebugEvent);
        debug_draw::setRenderHooks(&kRecordingHooks);
    }
    void TearDown() override {
        debug_draw::shutdown();
        debug_draw::setRenderHooks(nullptr);
        event::shutdown();
    }
};

TEST_F(DebugDraw, EveryFrameSetsBothCamerasWithTheirEventsAndDrawsNothing) {
    debug_draw::init();
    ASSERT_TRUE(debug_draw::isOn());
    gRecorder.calls.clear();
    const std::vector<std::string> frame = {"bind", "vp 3D", "event 22", "vp 2D", "event 21", "unbind"};
    debug_draw::draw();
    EXPECT_EQ(gRecorder.calls, frame);
    gRecorder.calls.clear();
    debug_draw::draw();
    EXPECT_EQ(gRecorder.calls, frame) << "the pass runs every frame";

    debug_draw::shutdown();
    EXPECT_FALSE(debug_draw::isOn());
    EXPECT_EQ(gRecorder.calls.back(), "releaseShader");
}

TEST_F(DebugDraw, PointSizeUploadsOnlyInsideThePassAndOnlyWhenItChanges) {
    debug_draw::init();
    debug_draw::setPointSize(4.0f);
    gRecorder.calls.clear();
    event::regHandler(event::Id::DebugDraw3D, [](unsigned short, void*) {
        debug_draw::setPointSize(3.0f);
        debug_draw::setPointSize(3.0f);
    });
    debug_draw::draw();
    EXPECT_EQ(gRecorder.calls, (std::vector<std::string>{"bind", "vp 3D", "pointSize 3", "event 22", "vp 2D",
                                                         "event 21", "unbind"}))
        << "outside the pass the size is ignored; inside, a repeat uploads nothing";
    gRecorder.calls.clear();
    debug_draw::draw();
    EXPECT_EQ(gRecorder.calls[1], "pointSize 1") << "each pass starts at size 1";
}

TEST_F(DebugDraw, StaysOffWithoutRendererOrUsableShader) {
    struct Case {
        const char* what;
        const debug_draw::RenderHooks* hooks;
        bool hasRender;
        bool shaderUsable;
        bool logsNoRender;
    };
    constexpr const char* kNoRender =
        "Couldn't initialize debugDraw subsytem because Render system not initialized!!!";
    logs().expectLog(kNoRender);
    const Case cases[] = {
        {"no hooks", nullptr, true, true, true},
        {"no renderer", &kRecordingHooks, false, true, true},
        {"unusable shader", &kRecordingHooks, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gRecorder = {{}, c.hasRender, c.shaderUsable};
        debug_draw::setRenderHooks(c.hooks);
        const size_t reportsBefore = logs().count(kNoRender);
        debug_draw::init();
        EXPECT_FALSE(debug_draw::isOn());
        EXPECT_EQ(logs().count(kNoRender) - reportsBefore, c.logsNoRender ? 1u : 0u);
        gRecorder.calls.clear();
        debug_draw::draw();
        EXPECT_TRUE(gRecorder.calls.empty());
        debug_draw::shutdown();
        EXPECT_TRUE(gRecorder.calls.empty()) << "no shader to release";
    }
}

} // namespace debug_draw_test
