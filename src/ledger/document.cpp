/*
 * Takes a purchase or sale from the entry sheet to the database, and deletes it while it is not
 * approved. Edits made through Draft change the header and line stores in place and reset the paid
 * amount to the sum of the lines. Saving fills in the derived figures, drops nameless lines from a
 * copy and writes header, lines and missing products in one transaction. Saving a stored document
 * and deleting one both check inside their transaction that it is not approved.
 */
#include "ledger/document.h"

#include "ledger/numbering.h"
#include "platform/core/error.h"

#include <array>

namespace tallora {
namespace {

bool is_named(const RowStore& lines, int row) {
    return !lines.text(row, "p_name").trimmed().isEmpty();
}

// An empty quantity or price gives an empty amount. With 2 places, 3 goods at 0.333 make 0.999,
// which becomes 1.00.
Amount line_amount(const Draft& draft, int row) {
    return times(draft.lines.amount(row, "p_qty"), draft.lines.amount(row, "p_price"),
                 draft.places);
}

void complete(const Draft& draft, const QString& number) {
    const DocumentTables& tables = draft.side.tables;
    for (int row = 1; row <= draft.lines.row_count(); ++row) {
        if (is_named(draft.lines, row)) {
            draft.lines.set(row, "p_total", line_amount(draft, row));
            draft.lines.set(row, tables.id, number);
        }
    }
    const Decimal total = draft.lines.sum("p_total");
    draft.header.set(1, tables.id, number);
    draft.header.set(1, tables.total, total);
    // This is what approval adds to the partner's balance: a total of 100 with 30 paid owes 70,
    // and an empty paid amount counts as 0.
    draft.header.set(1, tables.owed, total - draft.header.amount(1, tables.paid).value_or(0));
}

RowStore named_lines(RowStore lines) {
    // From the last row up, as a deletion moves up the rows below it and counting upwards would
    // skip one.
    for (int row = lines.row_count(); row >= 1; --row)
        if (!is_named(lines, row))
            lines.delete_row(row);
    return lines;
}

// From the lines as stored, each name with the unit of its first line: a sheet that was open while
// a product was renamed still shows the old name on lines that its save leaves as they are.
void add_missing_products(const Database& database, const DocumentTables& tables,
                          const QString& number) {
    // Taking one line id per name keeps a name on two lines from entering the catalogue twice;
    // approval refuses a name that two products share.
    database.execute(QString("insert into product (p_name, p_int) select p_name, p_int from %1 "
                             "where id in (select min(id) from %1 where %2 = ? group by p_name) "
                             "and not exists (select 1 from product where p_name = %1.p_name)")
                         .arg(tables.lines, tables.id),
                     {number});
}

} // namespace

void Draft::recompute_line(int row) const {
    const Amount amount = line_amount(*this, row);
    // The sum still holds the line's old amount, which is swapped for the new one: a sum of 100
    // with the line going from 20 to 35 gives 115. Both figures are worked out before the first
    // set, so a failure here changes nothing.
    const Decimal total =
        lines.sum("p_total") - lines.amount(row, "p_total").value_or(0) + amount.value_or(0);
    lines.set(row, "p_total", amount);
    header.set(1, side.tables.paid, total);
}

void Draft::put_product(int row, const PricedProduct& product) const {
    const Value price = product.price ? Value(product.price->rounded(places)) : Value();
    const std::array<QString, 3> columns{"p_name", "p_int", "p_price"};
    const std::array<Value, 3> before{lines.get(row, columns[0]), lines.get(row, columns[1]),
                                      lines.get(row, columns[2])};
    lines.set(row, columns[0], product.name);
    lines.set(row, columns[1], product.unit);
    lines.set(row, columns[2], price);
    try {
        // As after an edit of the price, or the document would owe what nobody entered.
        recompute_line(row);
    } catch (...) {
        // When the arithmetic in recompute_line throws, it has set nothing yet, so only these
        // three columns need putting back.
        for (int index = 0; index < int(columns.size()); ++index)
            lines.set(row, columns[index], before[index]);
        throw;
    }
}

void Draft::remove_line(int row) const {
    lines.delete_row(row);
    header.set(1, side.tables.paid, lines.sum("p_total"));
}

bool Draft::has_named_line() const {
    for (int row = 1; row <= lines.row_count(); ++row)
        if (is_named(lines, row))
            return true;
    return false;
}

// Asks whether a figure is there, not how large it is, so a quantity of 0 counts too.
int Draft::first_nameless_line() const {
    for (int row = 1; row <= lines.row_count(); ++row)
        if (!is_named(lines, row) && (lines.amount(row, "p_qty") || lines.amount(row, "p_total")))
            return row;
    return 0;
}

bool Draft::has_known_partner(const Database& database) const {
    return database.has_row("select 1 from " + side.tables.partners + " where id = ?",
                            {header.get(1, side.tables.partner)});
}

QString Draft::save(const Database& database, bool is_new) const {
    // Drawn before the transaction below opens, since f_getnum commits one of its own; a new
    // document whose save then fails has used its number up.
    const QString number =
        is_new ? draw_document_number(database, side) : header.text(1, side.tables.id);
    complete(*this, number);
    RowStore kept = named_lines(lines.copy()); // a failed save leaves the clerk the empty lines

    Transaction transaction(database);
    if (!is_new)
        require_unapproved(transaction, side, number);
    if (!has_known_partner(database))
        throw UnknownPartner();
    // Fails if another copy of the program has saved other totals since these lines were read.
    header.touch(1);
    header.update(transaction);
    step("保存明细失败", [&] { kept.update(transaction); });
    // Comes after the lines are written, because it reads them back from their table.
    step(new_product_failure, [&] { add_missing_products(database, side.tables, number); });
    transaction.commit();
    return number;
}

bool document_exists(const Database& database, const Side& side, const QString& number) {
    return database.has_row(
        QString("select 1 from %1 where %2 = ?").arg(side.tables.headers, side.tables.id),
        {number});
}

void require_unapproved(const Transaction& transaction, const Side& side, const QString& number) {
    const DocumentTables& tables = side.tables;
    Statement flag = transaction.database().prepare(
        QString("select %1 from %2 where %3 = ?").arg(tables.flag, tables.headers, tables.id),
        {number});
    if (!flag.next())
        throw Error("单据【" + number + "】不存在");
    // Any flag but '1', an empty one included, counts as not approved.
    if (flag.text(0) == "1")
        throw Error("单据【" + number + "】已审核");
}

void delete_document(const Database& database, const Side& side, const QString& number) {
    Transaction transaction(database);
    require_unapproved(transaction, side, number);
    for (const QString& table : {side.tables.headers, side.tables.lines})
        database.execute("delete from " + table + " where " + side.tables.id + " = ?", {number});
    transaction.commit();
}

} // namespace tallora
