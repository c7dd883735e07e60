// The least of the soft-currency shops: a Shop member that keeps, from its part
// of the owner state, the building level from which each shop opens. Main
// thread only; the Shop feature owns it, get() answers null without the Shop.
#pragma once

#include <array>
#include <cstdint>

namespace proto_vantor {
class Shops;
}

namespace shop::api {

class ShopBySoft {
public:
    enum class ShopType : int {
        Main = 0,
        Fabric = 1,
        Operations = 2,
        Arena = 3,
        FactionCampaign = 4,
        Num = 5
    };
    // What an invalid shop type opens from: a level no building reaches.
    static constexpr uint32_t kNeverOpen = 99;

    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopBySoft* get();

    // Takes each listed shop's "open_from_level"; a shop type outside the
    // protocol's 1..5 is skipped.
    bool load(const proto_vantor::Shops& shops);

    // The shop's "open_from_level" (0 until loaded); kNeverOpen after a
    // report for a type outside 0..4.
    uint32_t getOpenLevel(ShopType type) const;
    void setOpenLevel(ShopType type, uint32_t level);

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopBySoft* create();
        static void remove();
    };

private:
    std::array<uint32_t, static_cast<size_t>(ShopType::Num)> mOpenLevels{};
};

} // namespace shop::api
