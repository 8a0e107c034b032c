#pragma once

#include "platform/grid/row_store.h"

namespace tallora {

// The name is the first column, both of the rows to import and of the list of stored names. Names
// are compared exactly.

// The first row whose name is empty or blank, or 0.
int first_empty_name(const RowStore& rows);

struct NameMatches {
    std::vector<int> stored_rows; // those whose name is stored
    qint64 stored_pairs = 0;      // a name stored twice counts twice

    // The first row whose name recurs, and the next row with that name; or 0.
    int repeated_row = 0;
    int repeated_by = 0;
};

NameMatches match_names(const RowStore& rows, const RowStore& stored);

// The first row whose `id` a stored record of the rows' table or an earlier row already holds,
// where the rows write their `id`.
struct IdClash {
    int row = 0; // or 0
    qint64 id = 0;
    int earlier_row = 0; // or 0 where a stored record holds it
    QString stored_name;

    // Where and with what, for the clerk.
    QString reason() const;
};

IdClash find_id_clash(const RowStore& rows, const Database& database);

} // namespace tallora
