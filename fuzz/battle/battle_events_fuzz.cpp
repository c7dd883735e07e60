// Reads battle events from the input until a read fails, as a replay reader
// walks a body; every event read must write back to bytes that read to the
// same record, and a failed read must leave the input where it began.
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "fuzz/fuzz_support.h"
#include "sources/Features/Battle/Api/BattleEvent.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceLogs();
    MemoryBuffer in(const_cast<uint8_t*>(data), unsigned(size), MemoryBuffer::fReadOnly);
    battle::BattleEvent event;
    while (true) {
        const unsigned start = in.getPosition();
        if (!battle::read(event, in)) {
            fuzz_support::require(in.getPosition() == start);
            break;
        }
        MemoryBuffer out(64, MemoryBuffer::fAutoGrow);
        const unsigned written = battle::write(event, out);
        MemoryBuffer again(out.getData(), written, MemoryBuffer::fReadOnly);
        battle::BattleEvent back;
        fuzz_support::require(battle::read(back, again) && again.isEnd());
        fuzz_support::require(std::memcmp(&back, &event, sizeof(event)) == 0);
    }
    return 0;
}
