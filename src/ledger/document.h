#pragma once

#include "ledger/pricing.h"
#include "platform/core/error.h"
#include "platform/grid/row_store.h"

namespace tallora {

inline constexpr auto new_product_failure = "插入新产品失败";

// What a save throws when its partner is not, or no longer, in the books.
class UnknownPartner : public Error {
public:
    UnknownPartner() : Error("单据上的往来单位已不存在") {}
};

// A document being entered: the one row of its header, and its lines.
struct Draft {
    const Side& side;
    RowStore& header;
    RowStore& lines;
    int places; // of prices and amounts, as the grids show them

    // Brings a line's amount into step with its quantity and price, and takes the document as paid
    // in full. A line's amount is its quantity times its price, rounded to `places`, so that the
    // lines add up to the total as they are shown. Throws Error, and changes nothing, if a figure
    // would be too large.
    void recompute_line(int row) const;

    // Puts the product on the line, at its price rounded to `places`, and recomputes the line.
    // Throws Error, and changes nothing, if the amount would be too large.
    void put_product(int row, const PricedProduct& product) const;

    // Also takes the rest as paid in full.
    void remove_line(int row) const;

    bool has_named_line() const;

    // The first line that has a quantity or an amount but no name, or 0.
    int first_nameless_line() const;

    bool has_known_partner(const Database& database) const;

    // Completes the amounts and totals and stores the header, the named lines and a bare product
    // for each name that the catalogue lacks: all of it or, throwing Error, none. A new document
    // draws its number here. The partner is looked for again inside the transaction, as another
    // copy of the program may have deleted it since the clerk was told the document could be saved;
    // throws UnknownPartner if it is gone. Returns the number; the stores must then be read again.
    QString save(const Database& database, bool is_new) const;
};

bool document_exists(const Database& database, const Side& side, const QString& number);

// Throws Error unless the document is stored and not approved, which it then stays until the
// transaction ends.
void require_unapproved(const Transaction& transaction, const Side& side, const QString& number);

// Deletes the header and its lines or, throwing Error, nothing.
void delete_document(const Database& database, const Side& side, const QString& number);

} // namespace tallora
