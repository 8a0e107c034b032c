#pragma once

#include "ledger/side.h"
#include "platform/db/database.h"

namespace tallora {

// The next running number of a kind, in eight digits so that text order is age order. It is
// committed at once, so no number is ever given twice; call it outside any transaction.
QString f_getnum(const Database& database, const QString& kind);

QString draw_document_number(const Database& database, const Side& side);

} // namespace tallora
