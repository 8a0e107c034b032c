#pragma once

#include "ledger/side.h"
#include "platform/db/database.h"

namespace tallora {

// Posts a stored document: moves stock and stock value, sets the unit cost (purchases) or each
// line's cost and profit (sales), adds what is owed to the partner's balance and marks the document
// approved. All of it, once, or throwing Error, none of it. Every figure it stores is to `places`,
// those of an amount, where its inputs are: a sale's line cost, its share of the value that stood
// where it takes goods from stock that holds them, else its goods at cost; and a stock valued at a
// price, as is one that has goods and no value. The stock value loses what a sale's line costs,
// except that a line that leaves the stock at 0 leaves it worth nothing: a value that stood beside
// stock on the other side of zero, or beside none, is written off.
void approve_document(const Database& database, const Side& side, const QString& number,
                      int places);

} // namespace tallora
