// The store's payment queue file as an earlier run leaves it in a home, for
// the runs and benchmarks that start over such a home. Any thread.
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

// A text field of the queue: "x" and the bytes in hex.
inline std::string queueField(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "x";
    for (const unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

inline std::string paidLine(const std::string& product, const std::string& id, const std::string& receipt) {
    return "t 1 " + queueField(product) + " " + queueField(id) + " " + queueField(receipt) + " - -\n";
}

inline std::string failedLine(const std::string& product, const std::string& id) {
    return "t 2 " + queueField(product) + " " + queueField(id) + " x 0 " + queueField("declined") + "\n";
}

// The header and payment number, then `lines` as they are.
inline std::string paymentQueue(uint64_t next, const std::string& lines) {
    return "store-payment-queue 1\nnext " + std::to_string(next) + "\n" + lines;
}

// `failed` refused payments of `product`, then `paid` ones, numbered T1 on.
inline std::string longPaymentQueue(int failed, int paid, const std::string& product) {
    std::string lines;
    for (int n = 1; n <= failed + paid; ++n) {
        const std::string id = "T" + std::to_string(n);
        lines += n <= failed ? failedLine(product, id) : paidLine(product, id, "receipt " + id);
    }
    return paymentQueue(static_cast<uint64_t>(failed + paid), lines);
}

} // namespace test_support
