// The download texts (sizes, speeds, network type), the waiting ring, and the
// packs of the background download: every pack the game may need and the
// order to fetch them in. Main thread only; results are the caller's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Services/downloader/UI/pack_sources.h"

#include <cstdint>
#include <vector>

class UIElement;

namespace downloader::ui::lib {

// KB below one megabyte, else whole MB.
String sizeToText(int64_t bytes);
// KB per second up to one megabyte, else MB per second with two decimals.
String speedToText(uint32_t bytesPerSecond);
String getNetworkText();
// A ring turning without end while something is awaited, named "Ring" when
// no name is given; the caller attaches it.
UIElement* createIndicator(const char* name);
// Sorted, without duplicates.
std::vector<String> collectAllPossiblePacks();
// The background download's order, higher first: the packs the campaign
// needs next above the rest.
unsigned int getPackPriority(const String& name);

} // namespace downloader::ui::lib
