// Captures every engine log line during a test, so tests assert the system's
// exact texts. Error and assertion lines fail the test unless it declared
// them with expectLog. Thread-safe: workers may log while a test runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct LogLine {
    int level;
    std::string function;
    std::string text;
};

// The capture of the running test.
class LogCapture {
public:
    static LogCapture& current();

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    // True when some captured line contains `text`.
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    // Declares that error or assertion lines containing `text` are expected.
    void expectLog(std::string text);
    void clear();

    // Called by the test main around each test.
    void begin();
    std::vector<std::string> unexpectedErrors() const;
};

inline LogCapture& logs() { return LogCapture::current(); }

} // namespace test_support
