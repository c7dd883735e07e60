// A test's page standing under a real page's name: it takes the parameter
// types the real page declares, so a page change with another type is
// reported at the call as it would be for the real page.
#pragma once

namespace game_test {

template <class Real, class Double> class PageFor : public Double {
public:
    using ParamTypes = typename Real::ParamTypes;
};

} // namespace game_test
