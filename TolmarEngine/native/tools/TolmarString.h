// The engine's own growable, zero-terminated 8-bit string (UTF-8 by
// convention): names, paths, keys and texts across engine interfaces. Texts of
// up to 47 bytes live inline; longer ones on the heap through tolmar_malloc.
// One string belongs to one thread at a time; it owns its buffer.
#pragma once

#include <string>

class String {
public:
    static constexpr unsigned npos = 0xFFFFFFFFu;
    static constexpr unsigned kInlineCapacity = 48;
    // The scratch buffer formatting goes through; longer results are cut.
    static constexpr unsigned kFormatBufferSize = 32000;

    String();
    String(const char* v);
    // printf-style. A lone text is never read as a format, so a '%' in it
    // stays. (Arguments are not checked against the format at compile time
    // here; format and appendFormat are.)
    template <class... Args>
    requires(sizeof...(Args) > 0) String(const char* format, Args... args) : String() {
        appendFormat(format, args...);
    }
    String(const String& other);
    String(String&& other) noexcept;
    String(const std::string& v);
    ~String();

    String& operator=(const char* v);
    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const std::string& v);
    void assign(const char* data, unsigned length);

    void append(const char* str);
    void append(const String& str);
    void append(const char* str, unsigned length);
    void push(char c);
    // Length 0; the buffer is kept.
    void clear();

    // Replaces the text; returns it.
    const char* format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void appendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    static String fromInt(int v);
    static String fromUInt(unsigned v);
    static String fromInt64(long long v);
    static String fromUInt64(unsigned long long v);
    // Fixed point with `precision` decimals; 255 means printf's default ("%f").
    static String fromFloat(unsigned char precision, float v);
    static const String& emptyString();

    // Positions are byte offsets; npos when there is no match.
    unsigned find(const char* substr, unsigned startPos = 0) const;
    unsigned findChar(char c, unsigned startPos = 0) const;
    unsigned findLastChar(char c) const;
    String substr(unsigned fromPos, unsigned count) const;

    // Replaces every occurrence, left to right, each search starting after the
    // text just put in; true when anything was replaced.
    bool replace(const String& oldText, const String& newText);
    // Removes the characters fromPos..toPos, both included.
    bool trim(unsigned fromPos, unsigned toPos);
    bool trimLast(unsigned count);
    char last() const;

    // Unicode simple case mapping in place (see string_tools).
    void toLower();
    void toUpper();

    String operator+(const char* str) const;
    bool operator==(const String& other) const;
    bool operator==(const char* other) const;
    bool operator<(const String& other) const;

    const char* data() const { return mData; }
    unsigned length() const { return mLength; }
    bool empty() const { return mLength == 0; }
    unsigned capacity() const { return mCapacity; }
    char operator[](unsigned index) const { return mData[index]; }

private:
    bool _isInline() const { return mData == mInline; }
    // Makes room for `neededLength` characters; `keepText` copies the text into
    // a new buffer. False, with the string unchanged, when no memory was had.
    bool _reserve(unsigned long long neededLength, bool keepText);
    void _resetToInline();
    void _takeBuffer(String& other);

    char* mData;
    unsigned mLength;
    unsigned mCapacity;
    char mInline[kInlineCapacity];
};
