#pragma once

#include "platform/core/decimal.h"

namespace tallora {

// The value of `qty` goods at `unit_cost` each, to `places`, those of an amount: what stock given
// without a value is worth, in the product form and the import as at an approval. Empty where
// either is.
Amount stock_value(Amount qty, Amount unit_cost, int places);

} // namespace tallora
