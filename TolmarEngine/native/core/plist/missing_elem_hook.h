// A hook told of every read through a plist::Elem handle that finds nothing
// in a valid container: a dictionary without `key` (index 0), or an array
// shorter than `index` + 1 (key null). Reads run on any thread, so the hook
// must be safe on any thread; whoever installs it owns what it keeps.
#pragma once

namespace plist {

class Element;

using MissingElemHook = void (*)(const Element* container, const char* key, unsigned index);
// Null turns the reports off (the default).
void setMissingElemHook(MissingElemHook hook);

} // namespace plist
