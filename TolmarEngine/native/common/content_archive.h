// Installing downloaded content archives in the persistent storage: a whole
// archive moved into place, a patch merged into a copy of the installed one,
// and the result checked before it replaces anything.
// Any thread; each call touches only the files it is given. An archive the
// file module has open is never replaced, patched or removed.
#pragma once

namespace content_archive {

// Renames the downloaded file onto `archivePath` (making its folder) and
// validates it; an invalid archive is removed. `replaced` tells whether an
// older archive was there.
bool installWhole(const char* downloadPath, const char* archivePath, bool& replaced);
// Merges the downloaded patch into a copy of the installed archive, validates
// the copy and renames it over the archive; the patch file is removed once
// merged. A merged result that does not validate removes the archive.
bool applyPatch(const char* downloadPath, const char* archivePath);

} // namespace content_archive
