#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One change of a balance (money, keys, an unlock) as the store recorded it,
// in the same transaction as the balance itself: the ledger and the balance
// can never disagree, whenever the process dies.
struct LedgerEntry {
    std::int64_t id = 0;      // ascending in the order of the changes
    std::string key;          // the balance's key
    std::string reason;       // what paid or spent ("coin", "key", "chest", ...)
    std::int64_t amount = 0;  // the change the balance made
    std::int64_t balance = 0; // the balance after it

    bool operator==(const LedgerEntry&) const = default;
};

} // namespace engine
