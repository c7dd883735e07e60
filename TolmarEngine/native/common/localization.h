// Localization: the current language (chosen from the languages config 0
// enables and the device's preference, or by the player), its strings table
// from the plain-text strings files, lookups by id, and LanguageChanged.
// Any thread may call (one recursive lock), except the table-level functions,
// which are the caller's to guard. Texts returned live until the next reload.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace localization {

constexpr int kNumLanguages = 18;
constexpr int kNoLanguage = 18;
constexpr int kEnglish = 0;
// Longest id a strings file may give.
constexpr unsigned kMaxIdLength = 128;

// What one strings file may hold, far above any real table: a larger file, or
// one with more records, is refused whole (logged) and the table kept as it was.
struct Limits {
    unsigned maxFileSize = 16u * 1024u * 1024u;
    unsigned maxRecords = 1u << 20;
};
const Limits& limits();
void setLimits(const Limits& limits);

struct StringEntry {
    const char* id;
    const char* text;
};

// Entries sorted by id (strcmp) with unique ids, pointing into the table's
// blocks, one block per parsed file.
struct StringTable {
    std::vector<StringEntry> entries;
    std::vector<std::unique_ptr<char[]>> blocks;

    void clear();
};

void init();
void shutdown();

// The text of `id` in the current language, else `fallback` (with a warning).
const char* getString(const char* id, const char* fallback);
const char* getString(const StringTable& table, const char* id, const char* fallback);
bool hasString(const char* id);
bool hasString(const StringTable& table, const char* id);
// Null for a null or empty id or one the table lacks.
const char* findString(const StringTable& table, const char* id);
// Adds one file's records: the base file keeps an id's first text, any later
// file replaces it. False for no text, fewer than 4 bytes or past the limits.
bool parseStrings(const char* text, unsigned length, StringTable& table, bool base);

int getLanguage();
// An explicit choice, kept across config updates while it stays supported.
bool setLanguage(int language, bool reload);
bool isLanguageSupported(int language);
const char* getLanguageSuffix();
const char* getLanguageSuffix(int language);
const char* getLanguageName(int language);
int getLanguageByName(const char* name);
// The first language whose code begins `locale`; "fa..." gives 13; else 18.
int getLanguageByCode(const char* locale);
bool isCjkLanguage(int language);

void onEvent(unsigned short id, void* param);

} // namespace localization
