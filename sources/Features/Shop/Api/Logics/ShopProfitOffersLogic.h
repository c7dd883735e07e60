// The least of the dollar shops' daily, weekly and monthly offers: a Shop member
// that loads its part of the owner state. Main thread only; the Shop feature owns it, get() answers null
// without the Shop.
#pragma once

namespace proto_vantor {
class DollarShops;
}

namespace shop::api {

class ShopProfitOffersLogic {
public:
    enum class ShopType : int { Daily = 0, Weekly = 1, Monthly = 2, Num = 3 };

    // The Shop feature's member; null without the Shop.
    static ShopProfitOffersLogic* get();

    // Takes the owner state's part; this least logic keeps nothing of it.
    bool load(const proto_vantor::DollarShops&) { return true; }
};

} // namespace shop::api
