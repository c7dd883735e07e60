// Reads of the check's own test: one key the bundle has, one under a path it
// lacks, one it lacks anywhere, one a config may leave out and one it lacks
// read through two functions.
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
}

plist::Elem gameEntry(const char* path) {
    return plist::Elem(config::get(kGameConfig)).getElemByPath(path);
}

int gameNumber(const char* path) {
    return gameEntry(path).getInt(0);
}
