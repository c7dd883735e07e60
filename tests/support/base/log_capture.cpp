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
    for (const auto& line : gLines) {
        if (line.level != LOG_LEVEL_ERROR && line.level != LOG_LEVEL_ASSERT)
            continue;
        bool expected = false;
        for (const auto& e : gExpected)
            expected = expected || line.text.find(e) != std::string::npos;
        if (!expected)
            result.push_back(line.text);
    }
    return result;
}

} // namespace test_support
