#pragma once

#include "ledger/side.h"
#include "platform/db/database.h"

namespace tallora {

// Documents name a product by its name and a partner by its id, and the database holds them to
// neither. These keep a name that documents still need from being lost.

// The number of a document on either side, not yet approved, with a line of the product, or empty.
// A line whose name another product has too still names a product, and does not count.
QString draft_naming_product(const Database& database, qint64 product_id);

// Called inside the transaction that stores the product under `name`, before it does: the lines of
// documents not yet approved take the new name with it. Approved documents keep the name that they
// were approved under, and lines that another product of the old name can take keep theirs.
void rename_on_drafts(const Database& database, qint64 product_id, const QString& name);

// The number of the latest document of the side, approved or not, that names the partner, or
// empty.
QString document_naming_partner(const Database& database, const Side& side, qint64 partner_id);

} // namespace tallora
