// Reports of config keys the game reads and its configs lack: while on, every
// read through a plist handle that finds no key (or no index) in a tree of a
// config logs "config key missing: " and the place once, for a test that
// fails on that line. The config module tells which trees are a config's. Any
// thread may call; the module owns its index, never the trees.
#pragma once

namespace plist {
class Element;
}

namespace config {

// A test mode: while on, each key (or array index) read from a config's tree
// and missing there is logged once as "config key missing: <config>.<path>".
// May be turned on before or after config::init.
void reportMissingKeys(bool on);

// Reads of keys a config may leave out by design (an optional entry, an
// override of a computed value) made on this thread while one lives are not
// reported.
class OptionalKeys {
public:
    OptionalKeys();
    ~OptionalKeys();
    OptionalKeys(const OptionalKeys&) = delete;
    OptionalKeys& operator=(const OptionalKeys&) = delete;
};

namespace key_report {

// On installs the plist reader's hook; off removes it and forgets every tree.
// Either way each place is reported again from then on.
void setEnabled(bool on);
bool isEnabled();

// The tree `root` of config `index` is readable under `owner` (a config slot
// or a snapshot), in place of what `owner` had of that config; a null root
// forgets it. Does nothing while off.
void track(const void* owner, unsigned index, const plist::Element* root);
void untrack(const void* owner);

} // namespace key_report
} // namespace config
