/*
 * Turns rows of a store into insert, update and delete statements. Sets of columns are bit masks,
 * which serve both to build the SQL and as the keys under which prepared inserts and updates are
 * kept for rows of the same shape. New values come from the store's cells, while the where clause
 * is filled from the cells as they were read, so changes and deletions need a row that was touched
 * first.
 */
#include "platform/grid/row_writer.h"

#include <QStringList>
#include <bit>

namespace tallora {
namespace {

// One bit for each column in 64 bits, so a column's index must be below 64.
constexpr quint64 bit(int column) {
    return quint64(1) << column;
}

template <typename Visit>
void for_each_column(quint64 columns, Visit visit) {
    // Each step clears the lowest bit set, so columns come in ascending order: 1010 in binary
    // visits 1, then 3. Names and bound values line up because both are listed this way.
    for (; columns != 0; columns &= columns - 1)
        visit(std::countr_zero(columns));
}

} // namespace

RowWriter::RowWriter(const RowStore& store, const Database& database)
    : store_(store), database_(database), definition_(store.definition()),
      key_(bit(store.index_of(definition_.key))) {
    for (int column = 0; column < int(definition_.columns.size()); ++column)
        if (definition_.columns[column].written)
            written_ |= bit(column);
    // Matching on the key alone lets a write go over changes made elsewhere to other columns;
    // adding the written columns makes it miss such a row.
    matched_ = definition_.match == Match::key ? key_ : key_ | written_;
}

qint64 RowWriter::insert(RowStore::Slot slot) {
    ColumnSet given = 0;
    for_each_column(written_, [&](int column) {
        if (store_.columns_[column][slot] != RowStore::null)
            given |= bit(column);
    });
    if (!inserts_.contains(given)) {
        const QStringList columns = names(given);
        // With no values at all, a list of columns would be empty, so the row is made of defaults
        // alone.
        const QString values = given == 0 ? " default values"
                                          : " (" + columns.join(", ") + ") values (" +
                                                QStringList(columns.size(), "?").join(", ") + ")";
        inserts_.emplace(given, database_.prepare("insert into " + definition_.from + values));
    }
    bound(inserts_.at(given), slot, given, 0).execute_on_one_row();
    // Asked for at once, before another insert replaces it.
    return database_.last_insert_id();
}

void RowWriter::change(RowStore::Slot slot) {
    ColumnSet changed = 0;
    for_each_column(written_, [&](int column) {
        if (store_.columns_[column][slot] != store_.originals_.at(slot)[column])
            changed |= bit(column);
    });
    // A row that was only touched is written over with its own key, which shows that it is there.
    if (changed == 0)
        changed = key_;
    // The separator carries the marks between names and the last one is added: a and b give "a =
    // ?, b = ?".
    if (!changes_.contains(changed))
        changes_.emplace(changed, database_.prepare("update " + definition_.from + " set " +
                                                    names(changed).join(" = ?, ") + " = ?" +
                                                    where_clause()));
    bound(changes_.at(changed), slot, changed, matched_).execute_on_one_row();
}

bool RowWriter::remove(RowStore::Slot slot) {
    Statement statement = database_.prepare("delete from " + definition_.from + where_clause());
    return bound(statement, slot, 0, matched_).execute() == 1;
}

QStringList RowWriter::names(ColumnSet columns) const {
    QStringList names;
    for_each_column(columns, [&](int column) { names << definition_.columns[column].name; });
    return names;
}

// "is" rather than "=", so that a value read as empty matches too.
QString RowWriter::where_clause() const {
    return " where " + names(matched_).join(" is ? and ") + " is ?";
}

// Written values are bound before matched ones, as "set" stands before "where". An insert passes
// no matched columns, because a new row has no original cells and at() would throw.
Statement& RowWriter::bound(Statement& statement, RowStore::Slot slot, ColumnSet written,
                            ColumnSet matched) const {
    // The statement may have run for an earlier row, so it is rewound before new values are bound.
    statement.rewind();
    int index = 0;
    const auto bind = [&](RowStore::Cell cell, int column) {
        if (cell != RowStore::null && store_.is_text(column))
            statement.bind_utf8(index++, store_.text_of(cell));
        else
            statement.bind(index++, store_.value_of(cell, column));
    };
    for_each_column(written, [&](int column) { bind(store_.columns_[column][slot], column); });
    for_each_column(matched, [&](int column) { bind(store_.originals_.at(slot)[column], column); });
    return statement;
}

} // namespace tallora
