/*
 * Values stock through times, so it rounds as document line amounts do.
 */
#include "ledger/stock.h"

namespace tallora {

Amount stock_value(Amount qty, Amount unit_cost, int places) {
    return times(qty, unit_cost, places);
}

} // namespace tallora
