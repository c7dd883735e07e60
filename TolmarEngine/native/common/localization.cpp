#include "TolmarEngine/native/common/localization.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace localization {
namespace {

struct Language {
    const char* suffix;
    const char* name;
    const char* code;
};

constexpr Language kLanguages[kNumLanguages] = {
    {"_eng", "english", "en"},    {"_rus", "russian", "ru"},
    {"_ger", "german", "de"},     {"_fra", "french", "fr"},
    {"_ita", "italian", "it"},    {"_spa", "spanish", "es"},
    {"_por", "portuguese", "pt"}, {"_jap", "japanese", "ja"},
    {"_kor", "korean", "ko"},     {"_chs", "chinese_simplified", "zh"},
    {"_mas", "malaysian", "ms"},  {"_ina", "indonesian", "id"},
    {"_cze", "czech", "cs"},      {"_ira", "iran", "ar"},
    {"_pol", "polish", "pl"},     {"_tha", "thailand", "th"},
    {"_dut", "dutch", "nl"},      {"_tur", "turkish", "tr"},
};
constexpr int kFarsiLanguage = 13;

constexpr const char* kBaseFile = "strings/strings_eng.txt";
constexpr const char* kLanguageFile = "strings/strings_lng.txt";
constexpr const char* kBasePatchFile = "strings/strings_patch_eng.txt";
constexpr const char* kLanguagePatchFile = "strings/strings_patch_lng.txt";

struct State {
    CriticalSection lock = nullptr;
    bool supported[kNumLanguages] = {};
    // Read without the lock: the file module asks for the suffix under its
    // own lock, which this module's holder may be waiting for.
    std::atomic<int> current{kNoLanguage};
    bool automatic = true;
    StringTable table;
};

State _;
Limits gLimits;

bool lessId(const StringEntry& entry, const char* id) {
    return std::strcmp(entry.id, id) < 0;
}

// Copies `length` bytes to `out` (4-byte aligned) with "\n" turned into a line
// break, ends them with a zero and moves `out` past them.
const char* copyAligned(char*& out, const char* from, unsigned length, bool escapes) {
    char* start = out;
    char* write = out;
    for (unsigned i = 0; i < length; ++i) {
        if (escapes && from[i] == '\\' && i + 1 < length && from[i + 1] == 'n') {
            *write++ = '\n';
            ++i;
        } else {
            *write++ = from[i];
        }
    }
    *write++ = '\0';
    const auto used = static_cast<size_t>(write - start);
    out = start + ((used + 3) & ~size_t{3});
    return start;
}

// The most records `text` can give: each takes a semicolon and a line of its own.
size_t mostRecords(const char* text, unsigned length) {
    const auto semicolons = static_cast<size_t>(std::count(text, text + length, ';'));
    const auto lines = static_cast<size_t>(std::count(text, text + length, '\n')) + 1;
    return std::min(semicolons, lines);
}

// One file's records in file order.
std::vector<StringEntry> readRecords(const char* text, unsigned length, size_t most, char* block) {
    std::vector<StringEntry> records;
    records.reserve(most);
    char* out = block;
    unsigned pos = 0;
    while (pos < length) {
        while (pos < length && (text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
        const auto* semicolon = static_cast<const char*>(std::memchr(text + pos, ';', length - pos));
        if (!semicolon)
            break;
        const auto idLength = static_cast<unsigned>(semicolon - (text + pos));
        const unsigned textStart = pos + idLength + 1;
        const auto* newline =
            static_cast<const char*>(std::memchr(text + textStart, '\n', length - textStart));
        const unsigned lineEnd = newline ? static_cast<unsigned>(newline - text) : length;
        unsigned textEnd = lineEnd;
        if (newline && textEnd > textStart && text[textEnd - 1] == '\r')
            --textEnd;
        if (idLength > kMaxIdLength) {
            LOG_ERROR("String ids length is too long (%d)!\n", static_cast<int>(idLength));
            TOLMAR_SOFT_ASSERT(!"ids length > 128");
        } else {
            const char* id = copyAligned(out, text + pos, idLength, false);
            const char* value = copyAligned(out, text + textStart, textEnd - textStart, true);
            records.push_back({id, value});
        }
        pos = newline ? lineEnd + 1 : length;
    }
    return records;
}

// Sorted and unique, keeping the first of equal ids in the base file and the
// last elsewhere.
void sortUnique(std::vector<StringEntry>& records, bool base) {
    std::stable_sort(records.begin(), records.end(),
                     [](const StringEntry& a, const StringEntry& b) { return std::strcmp(a.id, b.id) < 0; });
    size_t kept = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (kept > 0 && std::strcmp(records[kept - 1].id, records[i].id) == 0) {
            if (base)
                LOG_WARNING("String with ids '%s' already exists!\n", records[i].id);
            else
                records[kept - 1].text = records[i].text;
            continue;
        }
        records[kept++] = records[i];
    }
    records.resize(kept);
}

void mergeInto(StringTable& table, const std::vector<StringEntry>& records, bool base) {
    std::vector<StringEntry> merged;
    merged.reserve(table.entries.size() + records.size());
    auto old = table.entries.begin();
    for (const StringEntry& record : records) {
        while (old != table.entries.end() && std::strcmp(old->id, record.id) < 0)
            merged.push_back(*old++);
        if (old != table.entries.end() && std::strcmp(old->id, record.id) == 0) {
            if (base)
                LOG_WARNING("String with ids '%s' already exists!\n", record.id);
            merged.push_back(base ? *old : StringEntry{old->id, record.text});
            ++old;
        } else {
            merged.push_back(record);
        }
    }
    merged.insert(merged.end(), old, table.entries.end());
    table.entries.swap(merged);
}

// Reads one strings file, the base file always, the others when present.
void loadFile(const char* path, bool base) {
    if (!base && !file::exists(file::stData, path))
        return;
    unsigned size = 0;
    void* data = file::loadFile(file::stData, path, &size);
    parseStrings(static_cast<const char*>(data), size, _.table, base);
    tolmar_free(data);
}

void loadStrings() {
    CriticalSectionLock lock(_.lock);
    _.table.clear();
    loadFile(kBaseFile, true);
    // English's own file is the base file; reading it again would undo the
    // base file's first-text rule.
    if (_.current != kEnglish)
        loadFile(kLanguageFile, false);
    loadFile(kBasePatchFile, false);
    if (_.current != kEnglish)
        loadFile(kLanguagePatchFile, false);
}

bool setLanguageImpl(int language, bool reload) {
    CriticalSectionLock lock(_.lock);
    if (language == _.current)
        return true;
    if (language < 0 || language >= kNumLanguages) {
        LOG_ERROR("Unknown language '%d'!!!\n", language);
        return false;
    }
    if (!isLanguageSupported(language)) {
        LOG_ERROR("Language '%s' is not supported!\n", getLanguageName(language));
        return false;
    }
    _.current = language;
    if (reload)
        loadStrings();
    event::send<event::Id::LanguageChanged>();
    return true;
}

void setLanguageSupported(int language, bool supported) {
    if (language == kEnglish && !supported) {
        LOG_WARNING("Trying to turn off default localization language!!!\n");
        return;
    }
    _.supported[language] = supported || language == app::getServerSettings().forcedLanguage;
}

void chooseLanguage() {
    CriticalSectionLock lock(_.lock);
    const plist::Elem languages = plist::Elem(config::get(0)).getElem("languages");
    for (int language = 0; language < kNumLanguages; ++language)
        setLanguageSupported(language, languages.getElem(kLanguages[language].name).getBool(false));
    if (isLanguageSupported(_.current) && !_.automatic)
        return;
    const int preferred = platform::getSystemLanguage();
    setLanguageImpl(isLanguageSupported(preferred) ? preferred : kEnglish, true);
}

const char* currentLanguageName() {
    return getLanguageName(_.current);
}

} // namespace

void StringTable::clear() {
    entries.clear();
    blocks.clear();
}

const Limits& limits() {
    return gLimits;
}

void setLimits(const Limits& limits) {
    gLimits = limits;
}

void init() {
    _.lock = createCriticalSection();
    {
        CriticalSectionLock lock(_.lock);
        std::fill(std::begin(_.supported), std::end(_.supported), false);
        _.supported[kEnglish] = true;
        _.current = kNoLanguage;
        _.automatic = true;
    }
    event::regHandler(event::Id::ConfigsApplied, onEvent);
    file::setLanguageSuffixSource([] { return getLanguageSuffix(); });
    GSProtocol::setLanguageNameSource(currentLanguageName);
}

void shutdown() {
    event::unregHandler(event::Id::ConfigsApplied, onEvent);
    file::setLanguageSuffixSource(nullptr);
    GSProtocol::setLanguageNameSource(nullptr);
    {
        CriticalSectionLock lock(_.lock);
        _.current = kNoLanguage;
        _.table.clear();
    }
    destroyCriticalSection(_.lock);
    _.lock = nullptr;
}

const char* findString(const StringTable& table, const char* id) {
    if (!id || !*id)
        return nullptr;
    const auto found = std::lower_bound(table.entries.begin(), table.entries.end(), id, lessId);
    return found != table.entries.end() && std::strcmp(found->id, id) == 0 ? found->text : nullptr;
}

const char* getString(const StringTable& table, const char* id, const char* fallback) {
    if (const char* text = findString(table, id))
        return text;
    LOG_WARNING("Couldn't get localization string '%s'!!!\n", id ? id : "");
    return fallback;
}

const char* getString(const char* id, const char* fallback) {
    CriticalSectionLock lock(_.lock);
    return getString(_.table, id, fallback);
}

bool hasString(const StringTable& table, const char* id) {
    return findString(table, id) != nullptr;
}

bool hasString(const char* id) {
    CriticalSectionLock lock(_.lock);
    return hasString(_.table, id);
}

bool parseStrings(const char* text, unsigned length, StringTable& table, bool base) {
    if (!text) {
        LOG_ERROR("Couldn't load strings table!\n");
        return false;
    }
    if (length < 4)
        return false;
    if (length > gLimits.maxFileSize) {
        LOG_ERROR("Strings table is too big (%u bytes)!\n", length);
        return false;
    }
    // A record's id and text, each with its terminator and alignment, take at
    // most 7 bytes more than the id, the semicolon and the text they come from.
    const size_t most = mostRecords(text, length);
    std::unique_ptr<char[]> block(new char[length + 8 * most + 8]());
    std::vector<StringEntry> records = readRecords(text, length, most, block.get());
    if (records.size() > gLimits.maxRecords) {
        LOG_ERROR("Strings table has too many strings (%u)!\n", static_cast<unsigned>(records.size()));
        return false;
    }
    sortUnique(records, base);
    mergeInto(table, records, base);
    table.blocks.push_back(std::move(block));
    return true;
}

int getLanguage() {
    return _.current;
}

bool setLanguage(int language, bool reload) {
    CriticalSectionLock lock(_.lock);
    _.automatic = false;
    return setLanguageImpl(language, reload);
}

bool isLanguageSupported(int language) {
    CriticalSectionLock lock(_.lock);
    return language >= 0 && language < kNumLanguages && _.supported[language];
}

const char* getLanguageSuffix() {
    return getLanguageSuffix(_.current);
}

const char* getLanguageSuffix(int language) {
    return language >= 0 && language < kNumLanguages ? kLanguages[language].suffix : "";
}

const char* getLanguageName(int language) {
    return language >= 0 && language < kNumLanguages ? kLanguages[language].name : "";
}

int getLanguageByName(const char* name) {
    if (!name || !*name)
        return kNoLanguage;
    for (int language = 0; language < kNumLanguages; ++language)
        if (std::strcmp(kLanguages[language].name, name) == 0)
            return language;
    return kNoLanguage;
}

int getLanguageByCode(const char* locale) {
    if (!locale || !*locale)
        return kNoLanguage;
    for (int language = 0; language < kNumLanguages; ++language) {
        const char* code = kLanguages[language].code;
        if (std::strncmp(locale, code, std::strlen(code)) == 0)
            return language;
    }
    return std::strncmp(locale, "fa", 2) == 0 ? kFarsiLanguage : kNoLanguage;
}

bool isCjkLanguage(int language) {
    return language == 7 || language == 8 || language == 9;
}

void onEvent(unsigned short id, void* param) {
    if (event::Id{id} != event::Id::ConfigsApplied)
        return;
    const config::ConfigMask* mask = event::payload<event::Id::ConfigsApplied>(param);
    if (!mask || mask->test(0))
        chooseLanguage();
}

} // namespace localization
