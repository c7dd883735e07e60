// One restored store transaction, kept by the purchase centre until its
// restore ends. A plain value; main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RestoredInfo {
public:
    const std::string& product() const { return mProduct; }
    void setProduct(std::string product) { mProduct = std::move(product); }
    const std::vector<uint8_t>& receipt() const { return mReceipt; }
    void setReceipt(std::vector<uint8_t> receipt) { mReceipt = std::move(receipt); }
    const std::string& transactionIdentifier() const { return mTransactionIdentifier; }
    void setTransactionIdentifier(std::string identifier) { mTransactionIdentifier = std::move(identifier); }

private:
    std::string mProduct;
    std::vector<uint8_t> mReceipt;
    std::string mTransactionIdentifier;
};
