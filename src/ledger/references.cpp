/*
 * Finds the documents that still name a product or partner, and renames a product on its drafts.
 * One SQL condition, drafts_of, picks the product's lines for both the search and the rename, so
 * the two agree on which lines count. Both go through purchases first, then sales.
 */
#include "ledger/references.h"

namespace tallora {
namespace {

// ?1 is the product's id. Its lines on one side's documents that are not approved, as long as no
// other product has their name.
constexpr auto drafts_of_product = R"(
    %1 in (select %1 from %2 where %3 is not '1')
    and p_name = (select p_name from product where id = ?1)
    and not exists (select 1 from product as twin where twin.p_name = %4.p_name and twin.id <> ?1))";

// The flag is compared with `is not`, so a document whose flag is null counts as a draft too.
QString drafts_of(const DocumentTables& tables) {
    return QString(drafts_of_product).arg(tables.id, tables.headers, tables.flag, tables.lines);
}

} // namespace

QString draft_naming_product(const Database& database, qint64 product_id) {
    for (const Side* side : {&purchases, &sales}) {
        const DocumentTables& tables = side->tables;
        Statement line = database.prepare("select " + tables.id + " from " + tables.lines +
                                              " where" + drafts_of(tables) + " limit 1",
                                          {product_id});
        if (line.next())
            return line.text(0);
    }
    return {};
}

void rename_on_drafts(const Database& database, qint64 product_id, const QString& name) {
    for (const Side* side : {&purchases, &sales}) {
        const DocumentTables& tables = side->tables;
        // The condition reads the product's old name from its own row, so this has to run before
        // the new name is stored there. Lines that already have the new name are left alone.
        database.execute("update " + tables.lines + " set p_name = ?2 where" + drafts_of(tables) +
                             " and p_name is not ?2",
                         {product_id, name});
    }
}

QString document_naming_partner(const Database& database, const Side& side, qint64 partner_id) {
    const DocumentTables& tables = side.tables;
    // The id is bound as text, the form in which the header holds its partner.
    Statement document =
        database.prepare(QString("select %1 from %2 where %3 = ? order by %4 desc limit 1")
                             .arg(tables.id, tables.headers, tables.partner, tables.date),
                         {QString::number(partner_id)});
    return document.next() ? document.text(0) : QString();
}

} // namespace tallora
