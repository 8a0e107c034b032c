#include "ledger/approval.h"
#include "ledger/document.h"
#include "ledger/numbering.h"
#include "platform/core/error.h"
#include "schema/document_grids.h"
#include "schema/tables.h"
#include "support/shop.h"
#include "survival/child_process.h"

#include <QThread>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

namespace tallora {
namespace {

// Three lines, not paid for. More is bought than sold, so that the stock never comes to nothing.
QString save_document(const Side& side) {
    RowStore header(side.goods_come_in ? d_buyinadd : d_saleadd);
    RowStore lines(side.goods_come_in ? d_inproduct : d_outproduct);
    header.set(header.insert_rows(), side.tables.partner, "1");
    for (const char* name : {"tea", "rice", "tea"}) {
        const int row = lines.insert_rows();
        lines.set(row, "p_name", name);
        lines.set(row, "p_qty", Decimal(side.goods_come_in ? row + 1 : row));
        lines.set(row, "p_price", 2.5_d);
    }
    return Draft{side, header, lines, 2}.save(sqlca, true);
}

void approve(const QString& number) {
    approve_document(sqlca, number.startsWith(purchases.number_prefix) ? purchases : sales, number,
                     2);
}

// Pauses before each statement and each write to a file, so that a kill or another copy can fall
// between any two of them.
void slow_down(const Database& database) {
    static constexpr auto pause = [] { QThread::usleep(200); };
    const auto before_statement = [](unsigned, void*, void*, void*) { return pause(), 0; };
    sqlite3_trace_v2(database.handle(), SQLITE_TRACE_STMT, before_statement, nullptr);

    const auto write = [](int file, const void* bytes, size_t size, off_t offset) {
        return pause(), pwrite(file, bytes, size, offset);
    };
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    for (const char* name : {"pwrite", "pwrite64"})
        files->xSetSystemCall(files, name, reinterpret_cast<sqlite3_syscall_ptr>(+write));
}

// Several copies of the program on one file. The test holds it open only between children.
class Processes : public testing::Test {
protected:
    Processes() {
        sqlca = open_shop(path);
        sql("insert into product (p_name, p_qty, p_price, p_total) "
            "    values ('tea', $1000, $2, $2000), ('rice', $1000, $2, $2000);"
            "insert into supplier (name, startmoney, endmoney) values ('Wang', $100, $100);"
            "insert into customer (name, startmoney, endmoney) values ('Li', $200, $200)");
    }

    // The copy waits for a lock as long as a loaded machine may need.
    ChildProcess start_copy(const std::function<void(const Line&)>& work) const {
        sqlca = {};
        return ChildProcess([&](const Line& parent) {
            sqlca = open_shop(path);
            sqlite3_busy_timeout(sqlca.handle(), 60'000);
            slow_down(sqlca);
            parent.say("started");
            work(parent);
        });
    }

    // Gives two copies each pair of requests at the same moment, and returns all their answers.
    QStringList race(const std::function<QString(const QString&)>& serve,
                     const std::vector<std::pair<QString, QString>>& requests) const {
        const auto work = [&](const Line& parent) {
            for (QString request; !(request = parent.hear()).isEmpty();) {
                try {
                    parent.say(serve(request));
                } catch (const Error& error) {
                    parent.say(error.reason());
                }
            }
        };
        const ChildProcess one = start_copy(work);
        const ChildProcess other = start_copy(work);
        EXPECT_EQ(one.hear() + " " + other.hear(), "started started");
        QStringList answers;
        for (const auto& [first, second] : requests) {
            one.say(first);
            other.say(second);
            answers << one.hear() << other.hear();
        }
        return answers;
    }

    // The file is sound, every document whole, and stock and balances are what the approved ones
    // have made of the opening figures.
    void reopen_and_audit() const {
        sqlca = open_shop(path);
        EXPECT_EQ(sql("pragma integrity_check"), "ok");
        for (const DocumentTables& side : {purchase_tables, sales_tables}) {
            EXPECT_EQ(sql(QString("select %1_id from %1_kc left join %1_product using (%1_id) "
                                  "group by 1 having count(id) != 3 or sum(p_total) != %1_total "
                                  "union select %1_id from %1_product "
                                  "where %1_id not in (select %1_id from %1_kc)")
                              .arg(side.prefix)),
                      "");
            EXPECT_EQ(sql("select endmoney from " + side.partners),
                      sql(QString("select startmoney + (select coalesce(sum(%1_qk), 0) from %1_kc "
                                  "where %1_flag = '1') as money from %2")
                              .arg(side.prefix, side.partners)));
        }
        EXPECT_EQ(sql("select p_name, p_qty, p_total from product order by 1"),
                  sql("select p_name, sum(qty) as p_qty, sum(total) as p_total from ("
                      "  select p_name, $1000 as qty, $2000 as total from product"
                      "  union all select p_name, p_qty, p_total"
                      "    from in_product join in_kc using (in_id) where in_flag = '1'"
                      "  union all select p_name, -p_qty, -p_cost"
                      "    from out_product join out_kc using (out_id) where out_flag = '1'"
                      ") group by 1 order by 1"));
    }

    // "saved CJ00000001" for each stored document, and "approved CJ00000001" for each that is.
    static QStringList stored_facts() {
        return sql("with documents (number, flag) as (select in_id, in_flag from in_kc "
                   "    union all select out_id, out_flag from out_kc) "
                   "select 'saved ' || number from documents "
                   "union all select 'approved ' || number from documents where flag = '1'")
            .split("; ");
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("shop.db");
};

TEST_F(Processes, AKillAtAnyMomentLosesNothingConfirmedAndLeavesNothingHalfDone) {
    const auto trade = [](const Line& parent) {
        for (;;) {
            for (const Side& side : {purchases, sales}) {
                const QString number = save_document(side);
                parent.say("saved " + number);
                approve(number);
                parent.say("approved " + number);
            }
        }
    };
    std::mt19937 random(1);
    QStringList confirmed;
    for (int kills = 0; kills < 40 && !HasFailure(); ++kills) {
        ChildProcess copy = start_copy(trade);
        ASSERT_EQ(copy.hear(), "started");
        // Counting confirmations first reaches every step however slow the machine is.
        for (int steps = kills % 4; steps > 0; --steps)
            confirmed << copy.hear();
        QThread::usleep(random() % 20'000);
        // Whatever the copy is writing, a start beside it opens.
        EXPECT_NO_THROW(open_shop(path));
        copy.kill();
        for (QString fact; !(fact = copy.hear()).isEmpty();)
            confirmed << fact;

        reopen_and_audit();
        const QStringList stored = stored_facts();
        for (const QString& fact : confirmed)
            EXPECT_TRUE(stored.contains(fact)) << fact.toStdString();
    }
    EXPECT_EQ(confirmed.removeDuplicates(), 0);
}

TEST_F(Processes, TwoCopiesPostEachDocumentOnceAndLoseNoUpdate) {
    std::vector<std::pair<QString, QString>> requests;
    QStringList expected;
    for (int round = 0; round < 20; ++round) {
        // Both go for the same document, then for two that share products and partner.
        const Side& side = round % 2 == 0 ? purchases : sales;
        const QStringList numbers{save_document(side), save_document(side), save_document(side)};
        requests.emplace_back(numbers[0], numbers[0]);
        requests.emplace_back(numbers[1], numbers[2]);
        expected << numbers << "单据【" + numbers[0] + "】已审核";
    }
    const auto post = [](const QString& number) { return approve(number), number; };
    EXPECT_THAT(race(post, requests), testing::UnorderedElementsAreArray(expected));

    reopen_and_audit();
    EXPECT_EQ(stored_facts().filter("approved").size(), 60);
}

TEST_F(Processes, TwoCopiesNeverDrawTheSameNumber) {
    QStringList expected;
    for (int number = 1; number <= 100; ++number)
        expected << QString::asprintf("%08d", number);
    QStringList drawn = race([](const QString& kind) { return f_getnum(sqlca, kind); },
                             {50, {sales.kind, sales.kind}});
    drawn.sort();
    EXPECT_EQ(drawn, expected);
}

} // namespace
} // namespace tallora
