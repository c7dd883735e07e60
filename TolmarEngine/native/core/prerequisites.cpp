#include "TolmarEngine/native/core/prerequisites.h"

#include "TolmarEngine/native/platform.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

// glibc's assertion-failure routine; <cassert> hides it in release builds. The
// GNU attribute, unlike [[noreturn]], may follow a declaration without it.
extern "C" __attribute__((noreturn)) void __assert_fail(const char* assertion, const char* file,
                                                        unsigned line, const char* function) noexcept;

namespace {

// Level 0 marks an append, which continues the record before it.
constexpr int kAppendLevel = 0;

// Called under the log lock. Many texts carry no newline of their own; the
// standard error stream still gets one record per line.
void defaultSink(int level, const char*, const char*, int, const char* text) {
    static int lineLevel = LOG_LEVEL_INFO;
    if (level != kAppendLevel)
        lineLevel = level;
    const size_t length = std::strlen(text);
    if (lineLevel == LOG_LEVEL_INFO || length == 0)
        return;
    std::fputs(text, stderr);
    if (text[length - 1] != '\n')
        std::fputc('\n', stderr);
}

std::atomic<log_sink::Sink> gSink{defaultSink};
std::atomic<memory_seam::Allocator> gAllocator{std::malloc};
std::atomic<memory_hooks::OutOfMemoryHandler> gOutOfMemoryHandler{nullptr};
// Keeps lines of different threads apart; recursive, so a sink may log.
std::recursive_mutex gLogLock;
// Set while an assertion report runs: a report raised inside it is dropped.
std::atomic<bool> gReporting{false};

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0)
        return {};
    std::string text(static_cast<size_t>(size), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void emit(int level, const char* file, const char* function, int line, const std::string& text) {
    std::lock_guard lock(gLogLock);
    gSink.load()(level, file, function, line, text.c_str());
}

} // namespace

void* tolmar_malloc(unsigned size) {
    void* ptr = gAllocator.load()(size);
    if (!ptr) {
        _tolmar_log(LOG_LEVEL_ERROR, __FILE__, __func__, __LINE__,
                    "tolmar_malloc fail to allocate data with size %u\n", size);
        if (memory_hooks::OutOfMemoryHandler handler = gOutOfMemoryHandler.load())
            handler(size);
    }
    return ptr;
}

void* tolmar_calloc(unsigned size) {
    void* ptr = tolmar_malloc(size);
    if (ptr)
        std::memset(ptr, 0, size);
    return ptr;
}

void tolmar_free(void* ptr) {
    std::free(ptr);
}

void tolmar_memory_log_init() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void tolmar_memory_log_shutdown() {}

namespace memory_hooks {
OutOfMemoryHandler setOutOfMemoryHandler(OutOfMemoryHandler handler) {
    return gOutOfMemoryHandler.exchange(handler);
}
} // namespace memory_hooks

namespace memory_seam {
Allocator setAllocator(Allocator allocator) {
    return gAllocator.exchange(allocator ? allocator : std::malloc);
}
} // namespace memory_seam

void _tolmar_log(int level, const char* file, const char* function, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    emit(level, file, function, line, text);
}

void _tolmar_log_append(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    emit(kAppendLevel, "", "", 0, text);
}

void _tolmar_log_assert(const char* file, int line, const char* expression, const char* format, ...) {
    bool expected = false;
    if (!gReporting.compare_exchange_strong(expected, true))
        return;

    _tolmar_log(LOG_LEVEL_ASSERT, file, "", line,
                "!!!!!assertion fault in file %s at line %d with expresion '%s'\n", file, line, expression);
    const char* shortName = check_detail::shortFileName(file);

    std::string detail;
    if (format && *format) {
        va_list args;
        va_start(args, format);
        detail = vformat(format, args);
        va_end(args);
    }
    if (!detail.empty())
        _tolmar_log(LOG_LEVEL_INFO, file, "", line, "Additional info:\n%s\n", detail.c_str());

    platform::onAssert(shortName, line, expression, detail.c_str());
    gReporting.store(false);
}

namespace log_sink {
Sink set(Sink sink) {
    return gSink.exchange(sink ? sink : defaultSink);
}
} // namespace log_sink

namespace check_detail {

const char* shortFileName(const char* path) {
    // A separator in the first position does not cut, as a bare "/x" keeps its name.
    for (char separator : {'/', '\\'}) {
        const char* found;
        while (*path && (found = std::strchr(path + 1, separator)) != nullptr)
            path = found + 1;
    }
    return path;
}

void fail(const char* function, const char* file, int line, const char* expression) {
    __assert_fail(expression, shortFileName(file), static_cast<unsigned>(line), function);
}

} // namespace check_detail
