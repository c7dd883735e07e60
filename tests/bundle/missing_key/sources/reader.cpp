// Reads of the check's own test: one key the bundle has, one under a path it
// lacks, one it lacks anywhere, one a config may leave out, one it lacks read
// through two functions and one through a template taking a function.
constexpr unsigned kGameConfig = 3;

void read() {
    plist::Elem(config::get(kGameConfig)).getElem("levels").getElem("exp");
    plist::Elem(config::get(kGameConfig)).getElem("name").getElem("exp");
    plist::Elem(config::get(kGameConfig)).getElem("absent_key");
    {
        const config::OptionalKeys optional;
        plist::Elem(config::get(kGameConfig)).getElem("optional_key");
    }
    gameNumber("passed_on_key");
    parsedEntry<int>(kGameConfig, "typed_key", &parseNumber);
}

plist::Elem gameEntry(const char* path) {
    return plist::Elem(config::get(kGameConfig)).getElemByPath(path);
}

int gameNumber(const char* path) {
    return gameEntry(path).getInt(0);
}

template <class T> T parsedEntry(unsigned config, const char* key, T (*parse)(const char*)) {
    return parse(plist::Elem(config::get(config)).getElem(key).getString(""));
}
