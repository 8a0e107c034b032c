#pragma once

#include "platform/grid/row_store.h"

namespace tallora {

// The statements behind RowStore::update(). Each names only the columns that it has a value for,
// so the table's defaults apply, and is prepared once for all rows of that shape.
class RowWriter {
public:
    RowWriter(const RowStore& store, const Database& database);

    // Returns the id that the database gave the row.
    qint64 insert(RowStore::Slot slot);
    void change(RowStore::Slot slot);
    // Returns false, having deleted nothing, if the table no longer holds the row as it was read:
    // another copy of the program deleted or changed it first.
    bool remove(RowStore::Slot slot);

private:
    using ColumnSet = quint64; // a bit for each column

    QStringList names(ColumnSet columns) const;
    QString where_clause() const;
    // Binds the row's values of `written`, then its values as read of `matched`.
    Statement& bound(Statement& statement, RowStore::Slot slot, ColumnSet written,
                     ColumnSet matched) const;

    const RowStore& store_;
    const Database& database_;
    const GridDefinition& definition_;
    ColumnSet key_ = 0;
    ColumnSet written_ = 0;
    ColumnSet matched_ = 0;
    std::map<ColumnSet, Statement> inserts_;
    std::map<ColumnSet, Statement> changes_;
};

} // namespace tallora
