// Memory wrappers, the log entry points and the one assertion report every
// check of the engine and the game goes through.
// Any thread may call these. Blocks from tolmar_malloc are the caller's to free.
#pragma once

#include <cstddef>

void* tolmar_malloc(unsigned size);
void* tolmar_calloc(unsigned size);
void tolmar_free(void* ptr);

// Memory and logging start and stop, called by app::init and app::shutdown:
// the start seeds the C library's random generator.
void tolmar_memory_log_init();
void tolmar_memory_log_shutdown();

namespace memory_hooks {
// Called with the size after tolmar_malloc failed and logged, so the engine
// can tell listeners to free caches. Returns the previous one; null removes it.
using OutOfMemoryHandler = void (*)(unsigned size);
OutOfMemoryHandler setOutOfMemoryHandler(OutOfMemoryHandler handler);
} // namespace memory_hooks

namespace memory_seam {
// The allocator behind tolmar_malloc (std::malloc by default), so tests can
// make allocations fail. Returns the previous one; null restores the default.
using Allocator = void* (*)(size_t size);
Allocator setAllocator(Allocator allocator);
} // namespace memory_seam

enum LogLevel : int {
    LOG_LEVEL_ERROR = 1,
    LOG_LEVEL_WARNING = 2,
    LOG_LEVEL_INFO = 3,
    LOG_LEVEL_ASSERT = 5,
};

void _tolmar_log(int level, const char* file, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Appends to the line the previous _tolmar_log started.
void _tolmar_log_append(const char* format, ...) __attribute__((format(printf, 1, 2)));
void _tolmar_log_assert(const char* file, int line, const char* expression, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

namespace log_sink {
// Where formatted log lines go. The default writes errors, warnings and
// assertion reports to stderr; tests install a capturing sink. `text` is the
// fully formatted line, trailing newline included when the caller wrote one.
using Sink = void (*)(int level, const char* file, const char* function, int line, const char* text);
// Returns the previous sink; null restores the default.
Sink set(Sink sink);
} // namespace log_sink

namespace check_detail {
[[noreturn]] void fail(const char* function, const char* file, int line, const char* expression);
const char* shortFileName(const char* path);
} // namespace check_detail

#define TOLMAR_LOG(level, ...) _tolmar_log((level), __FILE__, __func__, __LINE__, __VA_ARGS__)
#define LOG_ERROR(...) TOLMAR_LOG(LOG_LEVEL_ERROR, __VA_ARGS__)
#define LOG_WARNING(...) TOLMAR_LOG(LOG_LEVEL_WARNING, __VA_ARGS__)
#define LOG_INFO(...) TOLMAR_LOG(LOG_LEVEL_INFO, __VA_ARGS__)

// Hard check: report, then stop the program when the condition is still false.
#define TOLMAR_ASSERT(expr) TOLMAR_ASSERT_MSG(expr, nullptr)
#define TOLMAR_ASSERT_MSG(expr, ...)                                                                        \
    do {                                                                                                    \
        if (!(expr)) {                                                                                      \
            _tolmar_log_assert(__FILE__, __LINE__, #expr, __VA_ARGS__);                                     \
            if (!(expr))                                                                                    \
                check_detail::fail(__func__, __FILE__, __LINE__, #expr);                                    \
        }                                                                                                   \
    } while (0)

// Soft check: report and go on. The expression's value is the condition, so a
// caller writes `if (!TOLMAR_SOFT_ASSERT(p)) return false;`.
#define TOLMAR_SOFT_ASSERT(expr) TOLMAR_SOFT_ASSERT_MSG(expr, nullptr)
#define TOLMAR_SOFT_ASSERT_MSG(expr, ...)                                                                   \
    ((expr) ? true : (_tolmar_log_assert(__FILE__, __LINE__, #expr, __VA_ARGS__), false))
