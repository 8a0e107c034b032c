/*
 * Holds a grid's rows in memory column by column and writes what has changed in them back to the
 * database. Each row has a slot, an index into the columns and the states that stays fixed, while
 * the list of slots gives the order and the filter picks from it; sorting or deleting therefore
 * moves no cells. A text cell points into blocks of UTF-8 that only grow. The first change to a
 * stored row copies its cells aside, and an update matches the table against that copy. States and
 * copies are cleared only when the transaction commits.
 */
#include "platform/grid/row_store.h"

#include "platform/core/error.h"
#include "platform/grid/row_writer.h"

#include <QStringList>
#include <algorithm>

namespace tallora {
namespace {

// The low bits of a text cell are its length, the rest its place.
constexpr int length_bits = 24;
// 24 bits of length give 16777215 bytes at most; one byte more would spill into the place.
constexpr qint64 longest_text = (1 << length_bits) - 1;

// A text lies within one block; one that is longer has a block to itself.
constexpr size_t block_size = 1 << 16;

// The "?" marks are filled in the order they stand in the SQL, so the arguments of the
// definition's own condition come first and each search condition adds its values as its text is
// added.
Statement select(const Database& database, const GridDefinition& definition, Values values,
                 const Query& query) {
    QStringList sources;
    for (const Column& column : definition.columns)
        sources << column.selected();
    QStringList conditions;
    if (!definition.where.isEmpty())
        conditions << definition.where;
    for (const Condition& condition : query.conditions) {
        conditions << condition.sql;
        values.insert(values.end(), condition.values.begin(), condition.values.end());
    }
    // The order of a search replaces that of the definition; the two are not combined.
    const QString order_by = query.order_by.isEmpty() ? definition.order_by : query.order_by;

    QString sql = "select " + sources.join(", ") + " from " + definition.from;
    // The parentheses keep an "or" inside one condition from reaching into the next: "a = ? or b =
    // ?" and "c > ?" give "where (a = ? or b = ?) and (c > ?)".
    if (!conditions.isEmpty())
        sql += " where (" + conditions.join(") and (") + ")";
    if (!order_by.isEmpty())
        sql += " order by " + order_by;
    return database.prepare(sql, values);
}

// Tests UTF-8 texts for a part, letter case aside. Decoding them is most of the work, and is
// needed only for a part with a cased letter outside ASCII.
class PartFinder {
public:
    explicit PartFinder(const QString& part)
        : part_(part), lower_(part.toLower().toStdString()),
          needs_decoding_(std::ranges::any_of(
              part, [](QChar c) { return c.unicode() > 127 && c.toLower() != c.toUpper(); })) {}

    bool is_in(std::string_view text) const {
        if (needs_decoding_)
            return QString::fromUtf8(QByteArrayView(text)).contains(part_, Qt::CaseInsensitive);
        // Only A to Z are folded here. The bytes of other characters are all above 127 in UTF-8
        // and pass unchanged, so a part without cased letters outside ASCII can be compared byte
        // by byte.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 'a' - 'A') : c; };
        // A search for nothing yields an empty range, which would read as not found, so an empty
        // part is answered first: it is in every text.
        return lower_.empty() || !std::ranges::search(text, lower_, {}, lower).empty();
    }

private:
    QString part_;
    std::string lower_;
    bool needs_decoding_;
};

} // namespace

// An index is returned as given and must already fit the definition. A name is held only as a
// view, so its string must still exist when this runs.
int ColumnRef::find_in(const GridDefinition& definition) const {
    if (index_ >= 0)
        return index_;
    const auto& columns = definition.columns;
    const auto found = std::ranges::find_if(
        columns, [&](const Column& column) { return QAnyStringView(column.name) == name_; });
    return found == columns.end() ? -1 : int(found - columns.begin());
}

// Only the address of the definition is kept, so it must outlive the store and its copies.
RowStore::RowStore(const GridDefinition& definition)
    : definition_(&definition), columns_(definition.columns.size()) {}

int RowStore::index_of(ColumnRef column) const {
    const int index = column.find_in(*definition_);
    if (index < 0)
        throw std::logic_error("no such column in " + definition_->name.toStdString());
    return index;
}

// The rows are read into a separate store, so that an exception halfway leaves the present ones
// untouched. That store has no on_change, and listeners hear of the new rows once, from
// replace_with().
void RowStore::retrieve(const Database& database, const Values& arguments, const Query& query) {
    RowStore read(*definition_);
    const int column_count = int(columns_.size());
    for (Statement row = select(database, *definition_, arguments, query); row.next();) {
        for (int column = 0; column < column_count; ++column)
            read.columns_[column].push_back(read.read_cell(row, column));
    }
    read.adopt_rows(State::stored);
    replace_with(std::move(read));
}

void RowStore::reset() {
    replace_with(RowStore(*definition_));
}

RowStore RowStore::copy() const {
    RowStore copy = *this;
    copy.on_change = nullptr;
    return copy;
}

void RowStore::replace_with(RowStore other) {
    // The assignment below takes over every member, so the listener has to move into the new store
    // first or it would be lost.
    other.on_change = std::move(on_change);
    *this = std::move(other);
    rows_changed();
}

Value RowStore::get(int row, ColumnRef column) const {
    const int index = index_of(column);
    return holds(row) ? value_of(columns_[index][shown()[row - 1]], index) : Value();
}

std::string_view RowStore::utf8(int row, int column) const {
    return text_of(holds(row) ? columns_[column][shown()[row - 1]] : null);
}

int RowStore::find(ColumnRef column, const Value& value) const {
    const int index = index_of(column);
    for (int row = 1; row <= row_count(); ++row)
        if (get(row, index) == value)
            return row;
    return 0;
}

// Cells count as millionths, the way a decimal column holds them: 1500000 adds 1.5. A filter
// narrows the sum to the rows it shows.
Decimal RowStore::sum(ColumnRef column) const {
    const Cells& cells = columns_[index_of(column)];
    Decimal total;
    for (const Slot slot : shown())
        if (cells[slot] != null)
            total += Decimal::from_millionths(cells[slot]);
    return total;
}

// Raw cells compare like the figures they stand for. The comparisons are strict, so the first of
// equal figures wins: 5, empty, 2, 5 gives rows 3 and 1.
std::pair<int, int> RowStore::extremes(ColumnRef column) const {
    const Cells& cells = columns_[index_of(column)];
    std::pair<int, int> rows{0, 0};
    for (int row = 1; row <= row_count(); ++row) {
        const Cell cell = cells[shown()[row - 1]];
        if (cell == null)
            continue;
        if (rows.first == 0 || cell < cells[shown()[rows.first - 1]])
            rows.first = row;
        if (rows.second == 0 || cell > cells[shown()[rows.second - 1]])
            rows.second = row;
    }
    return rows;
}

void RowStore::set(int row, ColumnRef column, const Value& value) {
    const int index = index_of(column);
    // Setting the value that is already there must not mark the row as changed or call the
    // listener.
    if (!holds(row) || get(row, index) == value)
        return;
    // The order matters: cell_of() may throw, and must do so before the row is marked; touch()
    // must copy the old cells before the new one is put in.
    const Cell cell = cell_of(value, index);
    touch(row);
    columns_[index][shown()[row - 1]] = cell;
    if (on_change)
        on_change(row, index);
}

// The new rows stay blank until touch() turns them into added ones. Adopting them drops any
// filter, so the row count is also the number of the last new row.
int RowStore::insert_rows(int count) {
    for (Cells& cells : columns_)
        cells.insert(cells.end(), count, null);
    adopt_rows(State::blank);
    return row_count();
}

void RowStore::append(const Values& values) {
    for (int column = 0; column < int(columns_.size()); ++column)
        columns_[column].push_back(cell_of(values.at(column), column));
    adopt_rows(State::added);
}

void RowStore::append(const RowStore& other) {
    // The other store's blocks go behind the ones here, so its places move up by that many blocks.
    // With 2 blocks here, place 100 becomes 131172; the shift leaves the length bits alone.
    const Cell shift = Cell(texts_.size() * block_size) << length_bits;
    texts_.insert(texts_.end(), other.texts_.begin(), other.texts_.end());
    for (int column = 0; column < int(columns_.size()); ++column) {
        // Taken from the full list in its present order, so rows that a filter hides come along
        // and deleted ones do not.
        for (const Slot slot : other.rows_) {
            const Cell cell = other.columns_[column][slot];
            columns_[column].push_back(cell != null && is_text(column) ? cell + shift : cell);
        }
    }
    adopt_rows(State::added);
}

// Makes rows of the cells that were added to the columns.
void RowStore::adopt_rows(State state) {
    // Every column must have grown by the same number of cells before this runs, since the first
    // one alone tells how many slots are new.
    while (states_.size() < columns_[0].size()) {
        rows_.push_back(Slot(states_.size()));
        states_.push_back(state);
    }
    rows_changed();
}

void RowStore::delete_row(int row) {
    if (!holds(row))
        return;
    const Slot slot = shown()[row - 1];
    // Only a stored row has something to delete in the table. touch() keeps its cells as read,
    // which the delete statement is matched against, and has to run while the row number still
    // leads to the slot.
    if (states_[slot] == State::stored) {
        touch(row);
        deleted_.push_back(slot);
    }
    std::erase(rows_, slot);
    rows_changed();
}

// The column must hold texts or dates, since its cells are looked up in the blocks. Each filter
// starts from all rows, not from those the last one left. The listener is called directly because
// rows_changed() would drop the filter just made.
void RowStore::filter(ColumnRef column, const QString& part) {
    const Cells& cells = columns_[index_of(column)];
    const PartFinder finder(part);
    filtered_.emplace();
    for (const Slot slot : rows_)
        if (finder.is_in(text_of(cells[slot])))
            filtered_->push_back(slot);
    if (on_change)
        on_change(0, 0);
}

// Texts compare by their UTF-8 bytes, which is code point order. An empty number cell is the least
// qint64 and an empty text cell reads as "", so both come first.
void RowStore::sort(ColumnRef column) {
    const int index = index_of(column);
    const Cells& cells = columns_[index];
    if (is_text(index))
        std::ranges::stable_sort(rows_, {}, [&](Slot slot) { return text_of(cells[slot]); });
    else
        std::ranges::stable_sort(rows_, {}, [&](Slot slot) { return cells[slot]; });
    rows_changed();
}

void RowStore::touch(int row) {
    if (!holds(row))
        return;
    const Slot slot = shown()[row - 1];
    // A new row needs no copy, as the table holds nothing to match. A stored one is copied only
    // the first time; a later copy would take edited values for those in the table.
    if (states_[slot] != State::stored)
        states_[slot] = State::added;
    else if (!originals_.contains(slot))
        for (const Cells& cells : columns_)
            originals_[slot].push_back(cells[slot]);
}

void RowStore::update(Transaction& transaction) {
    RowWriter writer(*this, transaction.database());
    // Another copy of the program may have deleted or changed a row first. Its deletion could never
    // be written, and would keep every later update from writing the rest.
    const auto gone =
        std::ranges::find_if_not(deleted_, [&](Slot slot) { return writer.remove(slot); });
    // The slot is read from the iterator before its entry is erased. Throwing here leaves the
    // remaining deletions listed for the next update.
    if (gone != deleted_.end()) {
        originals_.erase(*gone);
        deleted_.erase(gone);
        throw Error("记录已被删除或被他人修改，请重新查询");
    }
    std::vector<std::pair<Slot, qint64>> inserted;
    // Goes through all rows, so changes in rows hidden by a filter are written too. Blank rows
    // meet neither test.
    for (const Slot slot : rows_) {
        if (states_[slot] == State::added)
            inserted.emplace_back(slot, writer.insert(slot));
        else if (originals_.contains(slot))
            writer.change(slot);
    }
    // The slots and this store are used again at commit, so the store must still exist then and
    // hold the same rows.
    transaction.on_commit([this, inserted = std::move(inserted)] {
        const int key = index_of(definition_->key);
        for (const auto& [slot, id] : inserted) {
            states_[slot] = State::stored;
            // A number key takes the id from the database, so that later changes to the row can
            // find it; a text key keeps its own value.
            if (!is_text(key))
                columns_[key][slot] = id;
        }
        originals_.clear();
        deleted_.clear();
    });
}

bool RowStore::is_text(int column) const {
    const Type type = definition_->columns[column].type;
    return type == Type::text || type == Type::date;
}

// Asking whether a column is empty costs as much as reading it, so only 0 and "" are asked about.
RowStore::Cell RowStore::read_cell(const Statement& row, int column) {
    if (!is_text(column)) {
        const qint64 number = row.integer(column);
        return number == 0 && row.is_null(column) ? null : number;
    }
    const std::string_view text = row.utf8(column);
    if (text.empty() && row.is_null(column))
        return null;
    // A join repeats a header's texts on each of its lines. One copy serves them all.
    const Cell above = columns_[column].empty() ? null : columns_[column].back();
    return above != null && text_of(above) == text ? above : store_text(text);
}

// Stored texts are never overwritten, so several cells, and the copies of original cells, can
// point to the same one.
RowStore::Cell RowStore::store_text(std::string_view text) {
    if (qint64(text.size()) > longest_text)
        throw Error("文字太长");
    // A block that would come to exactly 65536 bytes is not filled either: an empty text after it
    // would get a place in a block that does not exist.
    if (texts_.empty() || texts_.back().size() + text.size() >= block_size)
        texts_.emplace_back().reserve(block_size);
    const size_t place = (texts_.size() - 1) * block_size + texts_.back().size();
    texts_.back() += text;
    return Cell(place << length_bits | text.size());
}

std::string_view RowStore::text_of(Cell cell) const {
    if (cell == null)
        return {};
    // Place 131172 is byte 100 of block 2, as 131172 = 2 * 65536 + 100.
    const size_t place = cell >> length_bits;
    return {texts_[place / block_size].data() + place % block_size, size_t(cell & longest_text)};
}

Value RowStore::value_of(Cell cell, int column) const {
    if (cell == null)
        return {};
    if (is_text(column))
        return QString::fromUtf8(QByteArrayView(text_of(cell)));
    if (definition_->columns[column].type == Type::decimal)
        return Decimal::from_millionths(cell);
    return cell;
}

// The value's type must fit the column's, or this throws; dates are taken as text.
RowStore::Cell RowStore::cell_of(const Value& value, int column) {
    const Column& target = definition_->columns[column];
    if (value.empty())
        return null;
    if (const auto* text = value.as<QString>(); text && is_text(column)) {
        const QByteArray utf8 = text->toUtf8();
        return store_text({utf8.constData(), size_t(utf8.size())});
    }
    if (const auto* number = value.as<Decimal>(); number && target.type == Type::decimal)
        return number->millionths();
    if (const auto* whole = value.as<qint64>(); whole && target.type == Type::integer)
        return *whole;
    throw std::logic_error("wrong type for " + target.name.toStdString());
}

void RowStore::rows_changed() {
    filtered_.reset();
    if (on_change)
        on_change(0, 0);
}

} // namespace tallora
