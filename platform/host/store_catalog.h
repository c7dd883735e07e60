// The store's products a host run sells: the bundle's data/store_catalog.txt,
// one product a line, "<id> <price in dollars> <title ...>", '#' starting a
// comment. A bundle without the file sells nothing. Parsing is pure; any
// thread.
#pragma once

#include "platform/store/store.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

// The catalogue's path under a bundle folder.
std::string storeCatalogPath(const std::string& bundleDir);

// On failure `error` names the line and what is wrong with it.
std::optional<std::vector<store::Product>> parseStoreCatalog(const std::string& text, std::string& error);

} // namespace host
