#include "tests/support/base/log_capture.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <mutex>

namespace test_support {
namespace {

std::mutex gMutex;
std::vector<LogLine> gLines;
std::vector<std::string> gExpected;

void captureSink(int level, const char*, const char* function, int, const char* text) {
    std::lock_guard lock(gMutex);
    if (level == 0 && !gLines.empty()) {
        gLines.back().text += text;
        return;
    }
    gLines.push_back({level, function ? function : "", text ? text : ""});
}

} // namespace

LogCapture& LogCapture::current() {
    static LogCapture capture;
    return capture;
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(gMutex);
    return gLines;
}

std::vector<std::string> LogCapture::texts() const {
    std::lock_guard lock(gMutex);
    std::vector<std::string> result;
    for (const auto& line : gLines)
        result.push_back(line.text);
    return result;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

size_t LogCapture::count(std::string_view text) const {
    std::lock_guard lock(gMutex);
    size_t n = 0;
    for (const auto& line : gLines)
        n += line.text.find(text) != std::string::npos;
    return n;
}

void LogCapture::expectLog(std::string text) {
    std::lock_guard lock(gMutex);
    gExpected.push_back(std::move(text));
}

void LogCapture::clear() {
    std::lock_guard lock(gMutex);
    gLines.clear();
}

void LogCapture::begin() {
    log_sink::set(captureSink);
    std::lock_guard lock(gMutex);
    gLines.clear();
    gExpected.clear();
}

std::vector<std::string> LogCapture::unexpectedErrors() const {
    std::lock_guard lock(gMutex);
    std::vector<std::string> result;
    for (size_t i = 0; i < gLines.size(); ++i) {
        const LogLine& line = gLines[i];
        if (line.level != LOG_LEVEL_ERROR && line.level != LOG_LEVEL_ASSERT)
            continue;
        bool expected = false;
        for (const auto& e : gExpected)
            expected = expected || line.text.find(e) != std::string::npos;
        if (expected)
            continue;
        // An assertion's details follow it on a line of their own.
        const bool detailed = line.level == LOG_LEVEL_ASSERT && i + 1 < gLines.size() &&
                              gLines[i + 1].text.rfind("Additional info:", 0) == 0;
        result.push_back(detailed ? line.text + gLines[i + 1].text : line.text);
    }
    return result;
}

} // namespace test_support
