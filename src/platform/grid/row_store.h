#pragma once

#include "platform/db/database.h"
#include "platform/grid/definition.h"

#include <deque>
#include <map>

namespace tallora {

// A piece of a WHERE clause: constant text, and a value for each "?" in it.
struct Condition {
    QString sql;
    Values values;
};

// What a search adds to a definition's own query.
struct Query {
    std::vector<Condition> conditions;
    QString order_by;
};

// A column, by its name or by its index in the definition.
class ColumnRef {
public:
    ColumnRef(int index) : index_(index) {}
    ColumnRef(const char* name) : name_(name) {}
    ColumnRef(const QString& name) : name_(name) {}

    // -1 if the definition has no such column.
    int find_in(const GridDefinition& definition) const;

private:
    int index_ = -1;
    QAnyStringView name_;
};

// The rows of one definition, and what has changed in them since they were read. Rows count from
// 1; a row that the store does not hold reads as empty and takes no value.
class RowStore {
public:
    explicit RowStore(const GridDefinition& definition);

    const GridDefinition& definition() const { return *definition_; }
    int row_count() const { return int(shown().size()); }
    bool holds(int row) const { return row >= 1 && row <= row_count(); }
    int index_of(ColumnRef column) const;

    // Replaces the rows, changed or not. Throws Error and keeps the old ones if the query fails.
    void retrieve(const Database& database, const Values& arguments = {}, const Query& query = {});
    void reset();

    // The rows and their changes, to try a write on without the view following.
    RowStore copy() const;

    Value get(int row, ColumnRef column) const;
    QString text(int row, ColumnRef column) const { return get(row, column).text(); }
    Amount amount(int row, ColumnRef column) const { return get(row, column).amount(); }

    // A text or date without a copy; valid until the store next changes.
    std::string_view utf8(int row, int column) const;

    // The first row that holds the value, or 0.
    int find(ColumnRef column, const Value& value) const;

    // Empty cells add nothing. Throws Error on overflow.
    Decimal sum(ColumnRef column) const;

    // The rows of a figure column's least and greatest figures; 0 and 0 where it holds none.
    std::pair<int, int> extremes(ColumnRef column) const;

    // `value` is empty or of the column's type.
    void set(int row, ColumnRef column, const Value& value);

    // Appends empty rows, which an update passes over until one is given a value, and returns the
    // last.
    int insert_rows(int count = 1);

    // Append new rows: one with a value for each column, or those of a store of this definition.
    void append(const Values& values);
    void append(const RowStore& other);
    void delete_row(int row);

    // Shows only the rows whose text in the column contains `part`, letter case aside, until rows
    // next come or go.
    void filter(ColumnRef column, const QString& part);

    // Ascending and stable; empty cells first.
    void sort(ColumnRef column);

    // Makes the next update look for a stored row even if nothing in it has changed.
    void touch(int row);

    // Writes the deletions, changes and new rows, or throws Error. They count as stored only once
    // the transaction commits, so after a rollback the next update writes them all again: all
    // but the deletion of a row that the table no longer has, which throws once and is dropped.
    void update(Transaction& transaction);

    // Told of a changed cell, or with row 0 that rows came, went or moved.
    std::function<void(int row, int column)> on_change;

private:
    friend class RowWriter;

    // A number, or the place and length of a text in `texts_`.
    using Cell = qint64;
    using Cells = std::deque<Cell>;
    static constexpr Cell null = std::numeric_limits<Cell>::min();

    // A row's place in the columns, which it keeps when other rows come and go.
    using Slot = int;

    enum class State : char { stored, blank, added };

    const std::vector<Slot>& shown() const { return filtered_ ? *filtered_ : rows_; }
    bool is_text(int column) const;
    Cell read_cell(const Statement& row, int column);
    Cell store_text(std::string_view text);
    std::string_view text_of(Cell cell) const;
    Value value_of(Cell cell, int column) const;
    Cell cell_of(const Value& value, int column);
    void adopt_rows(State state);
    void replace_with(RowStore other);
    void rows_changed();

    const GridDefinition* definition_;
    // Cells and texts lie in blocks, so that a long list grows without being copied.
    std::vector<Cells> columns_;
    std::vector<std::string> texts_;
    std::vector<State> states_;
    std::vector<Slot> rows_;
    std::optional<std::vector<Slot>> filtered_;
    std::map<Slot, std::vector<Cell>> originals_; // of changed and deleted rows, as they were read
    std::vector<Slot> deleted_;
};

} // namespace tallora
