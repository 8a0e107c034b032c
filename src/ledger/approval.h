#pragma once

#include "ledger/side.h"
#include "platform/db/database.h"

namespace tallora {

// Posts a stored document: moves stock and stock value, sets the unit cost (purchases) or each
// line's cost and profit (sales), adds what is owed to the partner's balance and marks the document
// approved. All of it, once, or throwing Error, none of it. A sale's line cost, and what it takes
// from the stock value, is rounded to `places`, those of its amount, so that cost and profit add
// up to the amount as they are shown.
void approve_document(const Database& database, const Side& side, const QString& number,
                      int places);

} // namespace tallora
