// Line-by-line reading of the model readers' text files: lines end at "\n",
// are cut at 511 characters (the rest is the next line), and the "\r" and "\n"
// characters after a line are skipped, so empty lines vanish. Any thread; the
// reader borrows the text, which must end with a zero byte.
#pragma once

#include <cstring>

class TextLines {
public:
    static constexpr unsigned kMaxLine = 511;

    explicit TextLines(const char* text) : mNext(text) {}

    // The next line (zero-terminated, in the reader's buffer), or null at the end.
    const char* next() {
        if (!*mNext)
            return nullptr;
        unsigned length = 0;
        while (mNext[length] && mNext[length] != '\n' && length < kMaxLine)
            ++length;
        std::memcpy(mLine, mNext, length);
        mLine[length] = 0;
        mNext += length;
        while (*mNext == '\r' || *mNext == '\n')
            ++mNext;
        return mLine;
    }

private:
    const char* mNext;
    char mLine[kMaxLine + 1];
};
