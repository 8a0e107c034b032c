/*
 * Checks document approval, line pricing and document numbering by running them on a database and
 * comparing its tables as text. Approval cases rebuild one product, partner and document, approve
 * the document, then read back stock, line costs, balance and flag. In that text '|' parts
 * columns, '; ' parts rows and '-' is null, so a missing unit cost is told from a cost of 0. The
 * tests of failing files replace system calls of SQLite for the whole process and put them back
 * before checking results.
 */
#include "ledger/approval.h"
#include "ledger/numbering.h"
#include "ledger/pricing.h"
#include "platform/core/error.h"
#include "support/shop.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace tallora {
namespace {

// approve sets up and approves in one go. A test that must change something between the two, such
// as making writes fail, calls prepare and approval itself, so that the setup is not hit.
class Ledger : public Shop {
protected:
    // One product 'A' as "qty, unit cost, value", one partner owing 100, and a document 'N' that
    // leaves 7 unpaid, with lines "(name, qty, price, amount)". Returns the failure, if any.
    static QString approve(const Side& side, const QString& stock, const QString& lines,
                           const QString& beforehand = {}, int places = 2) {
        prepare(side, stock, lines, beforehand);
        return approval(side, places);
    }

    // Clears the products and the given side's tables, but not those of the other side. Lines are
    // inserted without a document number, and the update after them ties them to 'N'. The
    // statements in beforehand run last, so they can spoil what was just set up.
    static void prepare(const Side& side, const QString& stock, const QString& lines,
                        const QString& beforehand = {}) {
        const DocumentTables& t = side.tables;
        sql(QString("delete from product; delete from %1; delete from %2; delete from %3;"
                    "insert into product (p_name, p_qty, p_price, p_total) values ('A', %4);"
                    "insert into %1 (id, endmoney) values (1, $100);"
                    "insert into %2 (%5, %6, %7) values ('N', '1', $7);"
                    "insert into %3 (p_name, p_qty, p_price, p_total) values %8;"
                    "update %3 set %5 = 'N'; %9")
                .arg(t.partners, t.headers, t.lines, stock, t.id, t.partner, t.owed, lines,
                     beforehand));
    }

    // An empty string means that the approval went through. A StepError puts its message before
    // the reason, so a test can tell the failed step from the start of the text.
    static QString approval(const Side& side, int places = 2) {
        try {
            approve_document(sqlca, side, "N", places);
            return {};
        } catch (const StepError& error) {
            return error.message + error.reason();
        } catch (const Error& error) {
            return error.reason();
        }
    }

    static QString stock() { return sql("select p_qty, p_price, p_total from product limit 1"); }
};

// Short stock that a receipt brings above zero keeps what it was owed; one that it leaves short is
// valued at the price, to the fen.
TEST_F(Ledger, APurchaseMovesTheAverageCostWhereverStockAndValueAreLeft) {
    // Each case is stock before, lines and stock after. In the second, 50 + 40 + 6 = 96 over 21
    // gives 4.571429, a cost with six decimals. From -3 worth -22.05, receiving 5 for 40 leaves 2
    // worth 17.95, or 8.975 each. From -2.5, receiving 1 at 1.33 leaves -1.5, whose value of
    // -1.995 is rounded to -2.
    const std::array<QString, 3> cases[] = {
        {"$10, $5, $50", "('A', $5, $8, $40)", "15|6|90"},
        {"$10, $5, $50", "('A', $5, $8, $40), ('A', $6, $1, $6)", "21|4.571429|96"},
        {"null, null, null", "('A', $3, $2, $6)", "3|2|6"},
        {"$0, $3, $0", "('A', $1.25, $3.1, $3.88)", "1.25|3.104|3.88"},
        {"$-10, $5, $-50", "('A', $5, $8, $40)", "-5|8|-40"},
        {"$-2, $4.2, $-8.4", "('A', $1, $10, $10)", "-1|10|-10"},
        {"$-1, $10, $-10", "('A', $2, $-5, $-10)", "1|10|10"},
        {"$10, $5, $50", "('A', $-2, $10, $-20)", "8|3.75|30"},
        {"$10, $5, $50", "('A', $10, null, null)", "20|2.5|50"},
        {"$10, $5, $50", "('A', $0, $130.07, $0)", "10|5|50"},
        {"null, null, null", "('A', $0, $5, $0)", "0|-|0"},
        {"$5, $12.1164, $60.582", "('A', $-5, $12, $-60)", "0|12.1164|0"},
        {"$10, $5, $50", "('A', $1, $1, $1), ('A', $-11, $1, $-11)", "0|4.636364|0"},
        {"$2, $5, $10", "('A', $-3, $4, $-12)", "-1|5|-5"},
        {"$-2, $10, $-20", "('A', $4, $11, $44)", "2|12|24"},
        {"$-3, null, $-22.05", "('A', $5, $8, $40)", "2|8.975|17.95"},
        {"$-1, $5, $-5", "('A', $2, $2.5, $5)", "1|0|0"},
        {"$-2.5, null, $-3.08", "('A', $1, $1.33, $1.33)", "-1.5|1.33|-2"},
        {"$-2, $10, $-20", "('A', $1, $0, $0)", "-1|0|0"},
        {"$1, null, null", "('A', $-3, $0, $0)", "-2|0|0"}};
    for (const auto& [before, lines, after] : cases) {
        EXPECT_EQ(approve(purchases, before, lines), "");
        EXPECT_EQ(stock(), after) << lines.toStdString();
        // Each table holds one row, so the join gives one. The balance grows by the 7 unpaid in
        // the header, whatever the lines add up to.
        EXPECT_EQ(sql("select endmoney, in_flag from supplier, in_kc"), "107|1");
    }
}

// A product without a unit cost (never received, and given none) is costed at its preset purchase
// price, goods received free at nothing. A cost is to the fen, as the amount is, and it is what
// leaves the stock value; a line that leaves no stock leaves no value. Where there is no share of a
// value to take (no stock, short stock, a return into stock, a value below nothing) goods cost
// what they cost.
TEST_F(Ledger, ASaleTakesStockAtCostAndRecordsItsProfit) {
    // Each case is stock before, lines, stock after, "cost|profit" of each line and, if given, the
    // preset price. In the first, 3 of 10 take 24 of the 80, and 37.5 - 24 leaves 13.5. In the
    // second, the first line empties the stock, so the next 2 are costed at 8 each. A unit cost of
    // 0 is a cost, so a preset price of 6 is used for a null cost but not for 0.
    const std::array<QString, 5> cases[] = {
        {"$10, $8, $80", "('A', $3, $12.5, $37.5)", "7|8|56", "24|13.5"},
        {"$1, $8, $8", "('A', $1, $9, $9), ('A', $2, $7, $14)", "-2|8|-16", "8|1; 16|-2"},
        {"null, null, null", "('A', $2, $5, $10)", "-2|-|0", "0|10"},
        {"$10, $2, $20", "('A', $1.25, $3.1, $3.88)", "8.75|2|17.5", "2.5|1.38"},
        {"$3, $8.333333, $25", "('A', $3, $10, $30)", "0|8.333333|0", "25|5"},
        {"$1, $3.333333, $3.34", "('A', $1, $5, $5)", "0|3.333333|0", "3.34|1.66"},
        {"$-1, $3.333333, $-3.34", "('A', $-1, $5, $-5)", "0|3.333333|0", "-3.34|-1.66"},
        {"$0, $2, $0.01", "('A', $0, $5, $0)", "0|2|0", "0|0"},
        {"$10, $8, $80", "('A', $-1, $12, $-12)", "11|8|88", "-8|-4"},
        {"$2, $5, $-1", "('A', $1, $6, $6)", "1|5|-6", "5|1"},
        {"$2, $5, $-1", "('A', $2, $6, $12)", "0|5|0", "10|2"},
        {"$5, $2.5, $12.5", "('A', $0.33, $3.5, $1.16)", "4.67|2.5|11.67", "0.83|0.33"},
        {"null, null, null", "('A', $2, $10, $20)", "-2|-|-12", "12|8", "$6"},
        {"null, null, null", "('A', $2, $3.1, $6.2)", "-2|-|-5.6", "5.6|0.6", "$2.8"},
        {"$0, $0, $0", "('A', $2, $10, $20)", "-2|0|0", "0|20", "$6"},
        {"$2, $0, $0", "('A', $1, $5, $5)", "1|0|0", "0|5", "$2.5"},
        {"$10, $8, $80", "('A', $2, $10, $20)", "8|8|64", "16|4", "$6"},
        {"null, null, null", "('A', $2, $10, $20)", "-2|-|0", "0|20", "$-6"},
        {"$10000000, null, $100", "('A', $1, $1, $1)", "9999999|-|100", "0|1", "$1000000"},
        {"$3, $0.3333, null", "('A', $1, $1, $1)", "2|0.3333|0.67", "0.33|0.67"},
        {"$0, $0.3333, $0", "('A', $1, $1, $1)", "-1|0.3333|-0.33", "0.33|0.67"},
        {"$300000, null, $1", "('A', $150000, $1, $150000)", "150000|-|0.5", "0.5|149999.5"}};
    for (const auto& [before, lines, after, profits, purchase_price] : cases) {
        EXPECT_EQ(approve(sales, before, lines,
                          "update product set p_inprice = " +
                              (purchase_price.isEmpty() ? "null" : purchase_price)),
                  "");
        EXPECT_EQ(stock(), after) << lines.toStdString();
        EXPECT_EQ(sql("select p_cost, p_profit from out_product"), profits);
        EXPECT_EQ(sql("select endmoney, out_flag from customer, out_kc"), "107|1");
    }
}

// Documents approved one after another from a stock "qty, unit cost, value" and a preset purchase
// price, each as "side, lines", "stock after" and, for a sale, its line's "cost|profit". A sale
// costs its share of the value that stands, so that roundings do not pile up, what a product sold
// out has cost is what was paid for it, and goods sold never cost less than nothing. Stock without
// a value is worth its goods at the unit cost, or else at the preset price.
TEST_F(Ledger, EachSaleCostsItsShareOfTheValueThatStands) {
    struct Document {
        const Side& side;
        QString lines, after, profit;
    };
    struct Chain {
        QString stock, purchase_price;
        int places;
        std::vector<Document> documents;
    };
    // In the first chain the sales cost 10 / 3 = 3.33, then 6.67 / 2 = 3.34, then the 3.33 that is
    // left: 10 in all, as paid. With no decimals, ten sales from a value of 15 cost 2 and 1 in
    // turn and also end at 0, where 1.5 rounded up each time would take 20. Selling 7 from 5 worth
    // 10 costs 10 + 2 * 7.35 = 24.7.
    const Chain chains[] = {
        {"null, null, null",
         "null",
         2,
         {{purchases, "('A', $1, $3.34, $3.34), ('A', $2, $3.33, $6.66)", "3|3.333333|10", ""},
          {sales, "('A', $1, $5, $5)", "2|3.333333|6.67", "3.33|1.67"},
          {sales, "('A', $1, $5, $5)", "1|3.333333|3.33", "3.34|1.66"},
          {sales, "('A', $1, $5, $5)", "0|3.333333|0", "3.33|1.67"}}},
        {"null, null, null",
         "null",
         2,
         {{purchases, "('A', $3, $10, $30)", "3|10|30", ""},
          {sales, "('A', $5, $12, $60)", "-2|10|-20", "50|10"},
          {purchases, "('A', $4, $11, $44)", "2|12|24", ""},
          {sales, "('A', $2, $12, $24)", "0|12|0", "24|0"}}},
        {"null, null, null",
         "null",
         0,
         {{purchases, "('A', $10, $1.5, $15)", "10|1.5|15", ""},
          {sales, "('A', $1, $3, $3)", "9|1.5|13", "2|1"},
          {sales, "('A', $1, $3, $3)", "8|1.5|12", "1|2"},
          {sales, "('A', $1, $3, $3)", "7|1.5|10", "2|1"},
          {sales, "('A', $1, $3, $3)", "6|1.5|9", "1|2"},
          {sales, "('A', $1, $3, $3)", "5|1.5|7", "2|1"},
          {sales, "('A', $1, $3, $3)", "4|1.5|6", "1|2"},
          {sales, "('A', $1, $3, $3)", "3|1.5|4", "2|1"},
          {sales, "('A', $1, $3, $3)", "2|1.5|3", "1|2"},
          {sales, "('A', $1, $3, $3)", "1|1.5|1", "2|1"},
          {sales, "('A', $1, $3, $3)", "0|1.5|0", "1|2"}}},
        {"$5, null, $10",
         "$7.35",
         2,
         {{sales, "('A', $3, $5, $15)", "2|-|4", "6|9"},
          {sales, "('A', $2, $5, $10)", "0|-|0", "4|6"}}},
        {"$5, null, $10",
         "$7.35",
         2,
         {{sales, "('A', $7, $5, $35)", "-2|-|-14.7", "24.7|10.3"},
          {purchases, "('A', $4, $7, $28)", "2|6.65|13.3", ""}}},
        {"$5, $2, null",
         "$7.35",
         2,
         {{sales, "('A', $3, $5, $15)", "2|2|4", "6|9"},
          {sales, "('A', $2, $5, $10)", "0|2|0", "4|6"}}},
        {"$5, null, null",
         "$7.35",
         2,
         {{sales, "('A', $3, $10, $30)", "2|-|14.7", "22.05|7.95"},
          {sales, "('A', $3, $10, $30)", "-1|-|-7.35", "22.05|7.95"},
          {sales, "('A', $-1, $10, $-10)", "0|-|0", "-7.35|-2.65"}}},
        {"$5, $2, null", "null", 2, {{purchases, "('A', $5, $3, $15)", "10|2.5|25", ""}}},
        {"null, null, null",
         "null",
         2,
         {{purchases, "('A', $-5, $2.3, $-11.5)", "-5|2.3|-11.5", ""},
          {purchases, "('A', $40, $2.3, $92)", "35|2.3|80.5", ""}}}};
    for (const auto& [stock_before, purchase_price, places, documents] : chains) {
        QString held = stock_before;
        for (const auto& [side, lines, after, profit] : documents) {
            EXPECT_EQ(approve(side, held, lines, "update product set p_inprice = " + purchase_price,
                              places),
                      "");
            EXPECT_EQ(stock(), after) << lines.toStdString();
            // Setting up a purchase does not clear the sales lines, so out_product may still hold
            // the previous sale's figures.
            if (!side.goods_come_in) {
                EXPECT_EQ(sql("select p_cost, p_profit from out_product"), profit);
            }
            // The next approve deletes the product, so its stock is carried over here. quote
            // writes each value as an SQL literal, NULL included; the text from stock() would not
            // do, as it shows null as '-'.
            held = sql(
                "select quote(p_qty) || ', ' || quote(p_price) || ', ' || quote(p_total) as held "
                "from product");
        }
    }
}

TEST_F(Ledger, AnApprovalThatCannotBeMadeNamesItsStepAndChangesNothing) {
    // Each case is side, further lines, statements that spoil the setup, and how the failure text
    // starts. 'B' is not in the catalogue, and the stock of 'A' in the same document must stay
    // unchanged too. A second product 'A' makes the name ambiguous, which is also refused.
    const std::tuple<const Side&, QString, QString, QString> cases[] = {
        {purchases, ", ('B', $1, $1, $1)", "", "更新库存数量失败【B】"},
        {sales, "", "insert into product (p_name) values ('A')", "更新库存数量失败【A】"},
        {purchases, "", "delete from supplier", "更新供应商欠款失败"},
        {sales, "", "delete from customer", "更新客户欠款失败"},
        {sales, "", "update out_kc set out_flag = '1'", "单据【N】已审核"},
        {sales, "", "delete from out_kc", "单据【N】不存在"}};
    for (const auto& [side, more_lines, beforehand, failure] : cases) {
        EXPECT_EQ(approve(side, "$10, $5, $50", "('A', $1, $1, $1)" + more_lines, beforehand)
                      .left(failure.size()),
                  failure);
        EXPECT_EQ(stock(), "10|5|50");
    }
}

// The journal cannot be made beside the file, as in a folder that is read-only.
int open_but_no_journal(const char* path, int flags, int mode) {
    // SQLite names its rollback journal after the database with this ending, so the database
    // itself still opens. It looks at errno to tell a folder without write permission from other
    // failures.
    if (QByteArrayView(path).endsWith("-journal")) {
        errno = EACCES;
        return -1;
    }
    return open(path, flags, mode);
}

// Counted down by each write. The write that finds 0 fails and leaves -1, so later writes, such as
// those that undo the approval, go through.
int writes_to_let_through = -1;

// Fails once, as on a full disk, when that many writes have passed.
ssize_t full_after_some_writes(int file, const void* bytes, size_t size, off_t offset) {
    // With a count of 2, the calls find 2, 1 and 0: two writes pass and the third fails.
    if (writes_to_let_through-- == 0) {
        errno = ENOSPC;
        return -1;
    }
    return pwrite(file, bytes, size, offset);
}

// A write that fails is no fault of a product, even while the product's row is being written: the
// approval fails as a whole, whichever write it is.
TEST_F(Ledger, AFileThatCannotBeWrittenIsToldWithoutAProduct) {
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    // Which of the two names SQLite writes through depends on how it was built, so both are
    // replaced. Passing null brings the original call back.
    const auto write_through = [&](sqlite3_syscall_ptr write) {
        for (const char* name : {"pwrite", "pwrite64"})
            files->xSetSystemCall(files, name, write);
    };
    for (const Side* side : {&purchases, &sales}) {
        const DocumentTables& t = side->tables;
        const QString balance_and_flag =
            QString("select endmoney, %1 from %2, %3").arg(t.flag, t.partners, t.headers);
        int failures_posting_stock = 0;
        // Each round fails one write later than the round before, until no write is left to fail
        // and the approval succeeds. The setup comes before the call is replaced, so its own
        // writes are neither counted nor failed.
        for (int writes = 0;; ++writes) {
            prepare(*side, "$10, $5, $50", "('A', $1, $1, $1)");
            writes_to_let_through = writes;
            write_through(reinterpret_cast<sqlite3_syscall_ptr>(+full_after_some_writes));
            const QString said = approval(*side);
            write_through(nullptr);
            if (said.isEmpty())
                break;
            EXPECT_TRUE(said.contains("磁盘已满（") && !said.contains("【")) << said.toStdString();
            EXPECT_EQ(stock(), "10|5|50");
            EXPECT_EQ(sql(balance_and_flag), "100|0");
            // Counts the rounds that failed while stock was being posted. With none, the test
            // would not have reached the case it is about, hence the check after the loop.
            failures_posting_stock += said.startsWith("更新库存数量失败");
            // Keeps the loop from running on if approvals never succeed; the real write is already
            // back.
            ASSERT_LT(writes, 100);
        }
        EXPECT_GT(failures_posting_stock, 0);
        EXPECT_EQ(stock(), side->goods_come_in ? "11|4.636364|51" : "9|5|45");
        EXPECT_EQ(sql(balance_and_flag), "107|1");
    }

    prepare(sales, "$10, $5, $50", "('A', $1, $1, $1)");
    files->xSetSystemCall(files, "open",
                          reinterpret_cast<sqlite3_syscall_ptr>(+open_but_no_journal));
    const QString said = approval(sales);
    files->xSetSystemCall(files, "open", nullptr);
    EXPECT_TRUE(said.startsWith("数据库所在的文件夹是只读的（")) << said.toStdString();
    EXPECT_EQ(stock(), "10|5|50");
}

TEST_F(Ledger, PricesFollowTheRuleThePartnerAndHowTheProductWasChosen) {
    sql("insert into product (p_name, p_inprice, p_outprice, p_vipprice) values ('A', $1, $2, $3);"
        "insert into customer (rank) values ('批发价'), ('零售价');"
        "insert into out_kc (out_id, out_customer, out_date) values"
        " ('3', '1', '2024-01-01'), ('2', '1', '2024-02-01'), ('1', '1', '2024-02-01'), ('4', '9', "
        "'2025');"
        "insert into out_product (out_id, p_name, p_price) values"
        " ('2', 'A', $20), ('1', 'A', $21), ('3', 'A', $10), ('4', 'A', $40), ('3', 'gone', $5);"
        "insert into in_kc (in_id, in_supplier, in_date) values ('1', '1', '2024');"
        "insert into in_product (in_id, p_name, p_price) values ('1', 'A', $8)");
    // Each case is side, rule, partner, price for a typed name and price for a picked product.
    // Customer 1 gets 21, not 20: on equal dates the document inserted later wins, not the higher
    // number. Customer 2 has no sales and falls back to its rank's price, 2. With no rule, or one
    // of the other side, a typed name gets 0 but a picked product still gets a price.
    const std::tuple<const Side&, QString, QString, int, int> cases[] = {
        {purchases, "预设进价", "1", 1, 1}, {purchases, "最新进价", "1", 8, 8},
        {purchases, "最新进价", "", 1, 1},  {purchases, "", "1", 0, 1},
        {sales, "预设售价", "1", 3, 3},     {sales, "预设售价", "2", 2, 2},
        {sales, "预设售价", "", 2, 2},      {sales, "最新售价", "1", 21, 21},
        {sales, "最新售价", "2", 2, 2},     {sales, "最新售价", "", 2, 2},
        {sales, "最新进价", "1", 0, 3}};
    for (const auto& [side, rule, partner, typed, picked] : cases) {
        SCOPED_TRACE((rule + partner).toStdString());
        const Pricing pricing{sqlca, side, rule, partner};
        EXPECT_EQ(pricing.of_typed("A").price, typed);
        EXPECT_EQ(pricing.of_picked("A", {1, 2, 3}), picked);
    }
    EXPECT_EQ((Pricing{sqlca, sales, "最新售价", "1"}.of_typed("gone").price), 5);

    sql("alter table out_product rename to lines_gone");
    EXPECT_EQ((Pricing{sqlca, sales, "最新售价", "1"}.of_typed("A").price), 3)
        << "lines that cannot be read leave the rank's price";
}

TEST_F(Ledger, ATypedNameKeepsItsBlanksOnlyIfTheCatalogueHasThem) {
    sql("insert into product (p_name, p_inprice) values ('A', $1), ('A ', $2), ('B', null)");
    // The name as typed comes first, so 'A ' finds its own product at 2, while ' A ' is not there
    // and is trimmed to 'A' at 1. A product without a price gives no amount, an unknown name 0.
    const std::tuple<QString, QString, Amount> cases[] = {
        {"A ", "A ", 2}, {" A ", "A", 1}, {"B", "B", std::nullopt}, {" new ", "new", 0}};
    for (const auto& [typed, name, price] : cases) {
        const PricedProduct line = Pricing{sqlca, purchases, "预设进价"}.of_typed(typed);
        EXPECT_EQ(line.name, name);
        EXPECT_EQ(line.price, price);
    }
}

TEST_F(Ledger, RunningNumbersGoOnForEachKindAcrossStarts) {
    // The restart shows that the count is stored, not just held in memory. The first sale gets 1
    // after two purchases, as each kind has its own count.
    EXPECT_EQ(draw_document_number(sqlca, purchases), "CJ00000001");
    restart();
    EXPECT_EQ(draw_document_number(sqlca, purchases), "CJ00000002");
    EXPECT_EQ(draw_document_number(sqlca, sales), "XS00000001");
}

} // namespace
} // namespace tallora
