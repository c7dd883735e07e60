// The replay log's container: a header of fixed size (its own size, the
// version, the MD5 text of the events and their count) followed by the
// serialised battle events. Constants only, any thread.
#pragma once

#include <cstdint>

namespace battle::api::replay_log {

// The header bytes that follow the header-size field itself.
constexpr int32_t kHeaderSize = 41;
constexpr unsigned kVersionPos = 4;
constexpr unsigned kMD5Pos = 8;
constexpr unsigned kMD5TextLength = 32;
// The MD5 text and its zero byte.
constexpr unsigned kMD5FieldSize = kMD5TextLength + 1;
constexpr unsigned kEventsCountPos = kMD5Pos + kMD5FieldSize;
constexpr unsigned kEventsPos = kEventsCountPos + 4;
static_assert(kEventsPos == 4 + kHeaderSize);

// The most events a log may hold; the reader refuses more and the writer's
// log is not saved past it.
constexpr uint32_t kMaxEvents = 1024 * 1024;
// The shortest serialised event (a head without payload): a count above the
// bytes left / this size cannot be met.
constexpr unsigned kMinEventSize = 16;

} // namespace battle::api::replay_log
