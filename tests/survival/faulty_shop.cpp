/*
 * Repeats a piece of work in new shops, failing a later statement each time, and compares the
 * books as text. An undisturbed rehearsal supplies the books to aim for. After a failure the books
 * must be as they were, and the same act, repeated in the same shop, must reach the rehearsed
 * state. Once the commit is through, a failure may only concern the reading that follows.
 */
#include "survival/faulty_shop.h"

#include "survival/statement_fault.h"

namespace tallora {
namespace {

constexpr auto catalogue = R"(
pragma synchronous = off;
insert into product (p_name, p_int, p_inprice, p_outprice, p_qty, p_price, p_total)
    values ('tea', 'box', $4, $4, $10, $2, $20), ('rice', 'bag', $5, $5, $10, $3, $30);
insert into Product_Sort (lvname, lvprt) values ('old', '0'), ('older', 'old');
)";

// %1 is "in" or "out" and %2 the partner.
constexpr auto one_side = R"(
insert into %2 (name, startmoney, endmoney) values ('Wang', $100, $100);
insert into %1_kc (%1_id, %1_date, %1_%2, %1_total, %1_get, %1_qk)
    values ('D0', '2001-01-01 00:00:00', '1', $4, $4, $0),
           ('D1', datetime('now', 'localtime', 'start of day'), '1', $65, $60, $5);
insert into %1_product (%1_id, p_name, p_qty, p_price, p_total)
    values ('D0', 'tea', $1, $4, $4), ('D1', 'tea', $10, $4, $40), ('D1', 'rice', $5, $5, $25);
)";

} // namespace

// The order matters: the window goes before the connection, and the connection before its file, so
// that restart() begins with no database.
void FaultyShop::prepare_in_new_shop(const Work& work) {
    frame.reset();
    sqlca = {};
    QFile::remove(database);
    restart();
    // Both sides get the same figures. D1 comes to 10 × 4 + 5 × 5 = 65, of which 60 is paid and 5
    // owed.
    sql(catalogue + QString(one_side).arg("in", "supplier") +
        QString(one_side).arg("out", "customer"));
    work.prepare();
}

QString FaultyShop::books() {
    const QString tables =
        sql("select name from sqlite_schema where type = 'table' and name != 'running_number'");
    QString rows;
    for (const QString& table : tables.split("; "))
        rows += table + ": " + sql("select * from " + table) + "\n";
    // A repeated save may draw a later number than the rehearsal did. With 12 drawn last,
    // "00000012" becomes "#" in the text, so the two books still compare equal.
    return rows.replace(sql("select printf('%08d', max(last)) from running_number"), "#");
}

QString FaultyShop::rehearse(const Work& work) {
    prepare_in_new_shop(work);
    EXPECT_EQ(script.messages_of(work.act), work.success);
    return books();
}

void FaultyShop::expect_failure_then_success(const Work& work, const QStringList& messages,
                                             const QString& before, const QString& after) {
    // SQLite is in autocommit mode exactly when no transaction is open.
    EXPECT_TRUE(sqlite3_get_autocommit(sqlca.handle())) << "a transaction is left open";
    EXPECT_EQ(books(), before);
    EXPECT_EQ(messages.size(), 1) << messages.join(' ').toStdString();
    // value(0) yields an empty string when there was no message, so the check fails without
    // reading past the end.
    EXPECT_THAT(messages.value(0).toStdString(), testing::ContainsRegex(work.failure));

    // Nothing is prepared again, so the sheet must still hold what the clerk typed.
    EXPECT_EQ(script.messages_of(work.act), work.success);
    EXPECT_EQ(books(), after);
}

void FaultyShop::fail_each_statement(const Work& work) {
    const QString after = rehearse(work);
    std::string last_to_undo_all;
    for (int nth = 1; !HasFailure(); ++nth) {
        prepare_in_new_shop(work);
        const QString before = books();
        // Held in an optional so that it can be removed before books() runs statements of its own,
        // which would be counted too. The victim's text is copied out first.
        std::optional<StatementFault> fault(std::in_place, sqlca, nth);
        const QStringList messages = script.messages_of(work.act);
        const std::string victim = fault->victim();
        fault.reset();
        // Fewer than nth statements ran, so each has had its turn, and this last run went through
        // undisturbed.
        if (victim.empty())
            break;

        SCOPED_TRACE("statement " + std::to_string(nth) + ": " + victim);
        // If the commit is statement 9, its failure undoes everything; failing statement 10, a
        // read, leaves the finished books. Matching books are accepted only after the commit has
        // had its turn.
        if (books() == after && last_to_undo_all == "commit") {
            // Only the reading afterwards failed. A clerk who is left in doubt tries again.
            EXPECT_THAT(messages, testing::UnorderedElementsAreArray(work.success +
                                                                     QStringList{"读取数据失败"}));
            script.messages_of(work.retry ? work.retry : work.act);
            EXPECT_EQ(books(), after);
        } else {
            expect_failure_then_success(work, messages, before, after);
            last_to_undo_all = victim;
        }
    }
    // The commit must be the last statement whose failure undoes the work; this also fails if no
    // statement was ever hit.
    EXPECT_EQ(last_to_undo_all, "commit");
}

} // namespace tallora
