/*
 * Binds the shared list and entry sheets to purchase receipts; the two windows add nothing but the
 * kind they pass up.
 */
#pragma once

#include "documents/document_list_sheet.h"

namespace tallora {

extern const DocumentKind purchase_receipts;

class w_buyin final : public DocumentListSheet {
public:
    w_buyin() : DocumentListSheet(purchase_receipts) {}
};

class w_buyinadd final : public EntrySheet {
public:
    w_buyinadd() : EntrySheet(purchase_receipts) {}
};

} // namespace tallora
