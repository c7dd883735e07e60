// Zero-terminated string helpers: the system library's string calls behind one
// name, number parsing, UTF-8 conversion and Unicode simple case mapping.
// Any thread may call these; results are returned by value or point into the
// caller's own text.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace string_tools {

size_t length(const char* str);
size_t wideLength(const wchar_t* str);
// Every comparison of zero-terminated strings goes through here (byte order).
int compare(const char* a, const char* b);

const char* find(const char* text, const char* substr);
const char* findChar(const char* text, int c);
const char* findLastChar(const char* text, int c);
// The first place where `substr` lies wholly inside the first `n` bytes of
// `text`, or null. `text` need not be zero-terminated.
const char* findN(const char* text, const char* substr, size_t n);

// vsnprintf; a negative result or a text cut to fit the buffer is reported.
int vformat(char* buffer, unsigned bufLen, const char* format, va_list args);

// A null text reads as 0.
int toInt(const char* str);
float toFloat(const char* str);
double toDouble(const char* str);
int64_t toInt64(const char* str);

// Simple (one to one) Unicode case mapping of UTF-8 text. A text in which no
// letter changes comes back byte for byte; once one changes, invalid bytes
// after it become U+FFFD. A null text reads as empty.
std::string toLower(const char* str);
std::string toUpper(const char* str);

// Maps `text` into `out` and answers true when some code point changed;
// otherwise `out` is left alone. This is what avoids a copy of unchanged text.
bool toLower(std::string_view text, std::string& out);
bool toUpper(std::string_view text, std::string& out);

// Appends one code point as UTF-8. Unchecked: the byte count follows from the
// value alone, so a surrogate is written as it stands; bits above U+1FFFFF are
// dropped. Callers that take outside input check the range first.
void appendUtf8(std::string& out, char32_t cp);

// The longest start of UTF-8 text of at most `maxBytes` bytes that ends
// between code points: a cut never splits a sequence.
std::string_view utf8Prefix(std::string_view text, size_t maxBytes);

// Lenient conversions for the text renderer: continuation bytes are not checked
// and a sequence cut by the end of the text ends the result.
std::wstring utf8ToWide(const char* str);
std::string wideToUtf8(const wchar_t* str);

// Replaces every occurrence of `from`, each search starting after the text just
// put in. An empty `from` replaces nothing.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

} // namespace string_tools
