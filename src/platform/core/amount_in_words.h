#pragma once

#include "platform/core/decimal.h"

namespace tallora {

// A sum of yuan, rounded to the fen, in the capital numerals of cheques and invoices:
// 1005.3 is 壹仟零伍元叁角整.
QString f_get_amount(Decimal amount);

} // namespace tallora
