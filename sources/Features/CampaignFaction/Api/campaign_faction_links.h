// The way screens below the faction campaign's own reach its page: the page
// installs its opening at registration. Main thread only; the hook is the
// caller's function, kept until replaced.
#pragma once

#include <functional>

namespace campaign_faction::api::links {

void setOpenPage(std::function<void()> open);
// Nothing until the page is registered.
void openPage();

} // namespace campaign_faction::api::links
