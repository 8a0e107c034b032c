/*
 * Runs a RowStore against a real SQLite file and checks what reaches the table. Edits, insertions
 * and deletions wait in the store until update() writes them inside a transaction, and they count
 * as written only once that transaction commits. Each test starts from the same two retrieved
 * rows, numbered from 1.
 */
#include "platform/core/error.h"
#include "platform/grid/row_store.h"
#include "support/printers.h"

#include <QTemporaryFile>

namespace tallora {
namespace {

// The key is not written by the store, so the database gives a new row its id.
const GridDefinition items{
    .name = "items",
    .from = "item",
    .order_by = "id",
    .columns = {{.name = "id", .type = Type::integer, .written = false},
                {.name = "name"},
                {.name = "price", .type = Type::decimal},
                {.name = "flag"}},
    .key = "id",
};

class Store : public testing::Test {
protected:
    Store() {
        file.open();
        database = Database(file.fileName());
        // Prices are stored in millionths: 1500000 reads as 1.5. The flags are explicit nulls,
        // which the default '0' does not replace.
        database.execute_script(
            "create table item (id integer primary key, name text, price integer, flag default "
            "'0');"
            "insert into item values (1, 'Tea', 1500000, null), (2, 'φ8 Pipe', null, null)");
        rows.retrieve(database);
    }

    // Reads the table itself, not the store: id, name and flag run together, with '-' for a null
    // name.
    QString stored() const {
        Statement all = database.prepare(
            "select group_concat(id || ifnull(name, '-') || ifnull(flag, ''), ' ') from item");
        all.next();
        return all.text(0);
    }

    void save() {
        // When update() throws, commit() is never reached and the transaction rolls back as it
        // goes out of scope.
        Transaction transaction(database);
        rows.update(transaction);
        transaction.commit();
    }

    // Declared before the database, the file outlives it on destruction.
    QTemporaryFile file;
    Database database;
    RowStore rows{items};
};

TEST_F(Store, WritesEverythingAgainAfterARollbackAndNothingTwiceAfterACommit) {
    rows.delete_row(1);
    rows.set(1, "name", "Pipe");
    // Two blank rows are added and the name goes into row 3, the one returned; the other stays
    // untouched.
    rows.set(rows.insert_rows(2), "name", "O'Neil");
    {
        Transaction abandoned(database);
        rows.update(abandoned);
    }
    EXPECT_EQ(stored(), "1Tea 2φ8 Pipe");

    save();
    // A second insertion of O'Neil would show up here as row 4.
    save();
    EXPECT_EQ(stored(), "2Pipe 3O'Neil0") << "the untouched row is left out; defaults apply";
    EXPECT_EQ(rows.get(3, "id"), 3);
}

TEST_F(Store, RefusesToWriteOverARowThatChangedOrWent) {
    // The price was null when read and is 0 now. In SQL null equals nothing, so the check for a
    // changed row has to treat nulls specially.
    database.execute("update item set price = 0 where id = 2");
    rows.set(2, "name", "Mine");
    EXPECT_THROW(save(), Error) << "an empty value that was read must match too";

    rows.retrieve(database);
    database.execute("delete from item where id = 1");
    // Marks the row for writing without changing a value, so the save has to look for the missing
    // row.
    rows.touch(1);
    EXPECT_THROW(save(), Error);
    rows.delete_row(1);
    EXPECT_THROW(save(), Error);
    EXPECT_NO_THROW(save()) << "a deletion whose row went is refused once, then dropped";
    EXPECT_EQ(stored(), "2φ8 Pipe");
}

TEST_F(Store, KeepsItsRowsWhenARetrieveFails) {
    EXPECT_THROW(rows.retrieve(database, {}, {{{"no_such_column = 1"}}}), Error);
    EXPECT_EQ(rows.row_count(), 2);
}

TEST_F(Store, FiltersByPlainTextInAnyCaseAndSortsEmptyCellsFirst) {
    rows.set(1, "name", "TEA");
    // Case is ignored beyond ASCII too, as Φ finds φ, and % is an ordinary character, not a
    // wildcard.
    const std::pair<QString, int> cases[] = {{"", 2},     {"E", 2}, {"tEA", 1},
                                             {"Φ8 p", 1}, {"%", 0}, {"'", 0}};
    for (const auto& [part, count] : cases) {
        rows.filter("name", part);
        EXPECT_EQ(rows.row_count(), count) << part.toStdString();
    }
    // The last filter showed no rows, yet row 1 and the sum below are not held to it.
    rows.sort("price");
    EXPECT_EQ(rows.text(1, "name"), "φ8 Pipe");
    EXPECT_EQ(rows.sum("price"), 1.5_d);
}

} // namespace
} // namespace tallora
