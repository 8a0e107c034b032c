/*
 * Binds the shared list and entry sheets to delivery notes; the kind they pass up is all that is
 * their own.
 */
#pragma once

#include "documents/document_list_sheet.h"

namespace tallora {

extern const DocumentKind delivery_notes;

class w_sale final : public DocumentListSheet {
public:
    w_sale() : DocumentListSheet(delivery_notes) {}
};

class w_saleadd final : public EntrySheet {
public:
    w_saleadd() : EntrySheet(delivery_notes) {}
};

} // namespace tallora
