// Whether the rasterizer and the sampler take their exact shortcuts (internal).
// Each shortcut gives the same bytes as the general path; turning them off
// (mtl::testing::setShortcuts) is how tests and benchmarks compare the two.
// Any thread.
#pragma once

namespace mtl::detail {

bool shortcutsEnabled();

} // namespace mtl::detail
