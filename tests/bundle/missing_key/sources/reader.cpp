// Reads of the check's own test: one key the bundle has, one under a path it
// lacks, one it lacks anywhere, and one a config may leave out.
constexpr unsigned kGameConfig = 3;

void read() {
    plist::Elem(config::get(kGameConfig)).getElem("levels").getElem("exp");
    plist::Elem(config::get(kGameConfig)).getElem("name").getElem("exp");
    plist::Elem(config::get(kGameConfig)).getElem("absent_key");
    {
        const config::OptionalKeys optional;
        plist::Elem(config::get(kGameConfig)).getElem("optional_key");
    }
}
