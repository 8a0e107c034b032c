/*
 * Works the shop's sheets as a clerk would while the database fails underneath: at one statement
 * after another, behind another connection's lock, or in a file that may not grow. Each test
 * describes its step as a Work, whose preparation is kept apart from the act that is to fail, and
 * hands it to the FaultyShop helpers. These leave the shop with the work done, so the queries that
 * end most tests read the result of a success. The document tests run once for purchases and once
 * for sales.
 */
#include "import/import_sheet.h"
#include "ledger/side.h"
#include "platform/spreadsheet/xls_writer.h"
#include "survival/faulty_shop.h"

#include <QComboBox>
#include <QElapsedTimer>

namespace tallora {
namespace {

// What differs between the two sides. `list` and `entry` are the names that the sheets are opened
// by, and `stock_after_d1` holds quantity and total of tea and rice once D1 is approved.
struct Counter {
    const DocumentTables& tables;
    const char* list;
    const char* entry;
    const char* stock_after_d1;
};

// GoogleTest finds this overload by argument-dependent lookup and names the parameter by its
// partner table instead of dumping its bytes.
void PrintTo(const Counter& counter, std::ostream* out) {
    *out << counter.tables.partners.toStdString();
}

class DocumentFaults : public FaultyShop, public testing::WithParamInterface<Counter> {
protected:
    // The search must show D1 alone; D0, dated 2001, stays out of the list.
    void list_d1() {
        click(open(GetParam().list), "cb_1");
        ASSERT_EQ(column_of(find<u_dw>(front_sheet(), "dw_1"), tables.id), "D1");
    }

    // Here the tool is pressed on the list and brings up D1. Callers that change or delete the
    // document press it once more, on the sheet that is then in front.
    void open_d1() {
        list_d1();
        tool(front_sheet(), "修改");
    }

    // Ctrl+A selects what the cell holds, so the typing replaces it instead of adding to it.
    void type_over(int row, const char* column, const QString& text) {
        lines()->go_to(row, column);
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }

    void add_line(const QString& name, const QString& qty) {
        // Rows count from 1, so a result above 0 is a line still without a name. It is filled
        // before a new one is inserted.
        const int empty = lines()->rows.find("p_name", Value());
        const int row = empty > 0 ? empty : lines()->rows.insert_rows();
        type_over(row, "p_name", name);
        // The name is accepted before the quantity is typed, so the line already has its product
        // by then.
        ASSERT_TRUE(lines()->accept_text());
        type_over(row, "p_qty", qty);
        ASSERT_TRUE(lines()->accept_text());
    }

    void start_document() {
        open(GetParam().entry); // starts the document
        find<QComboBox>(front_sheet(), tables.partner)->setCurrentText("Wang");
    }

    // "修改" is on only if the document was saved after all; an item that is off does nothing.
    Work saving(std::function<void()> prepare) {
        // The pattern names several stages of a save, since the statement that fails decides which
        // of them reports it.
        return {.prepare = prepare,
                .act =
                    [this] {
                        item(front_sheet(), "修改")->trigger();
                        item(front_sheet(), "保存")->trigger();
                    },
                .success = {"保存成功"},
                .failure = "^(保存单据|保存明细|插入新产品)失败"};
    }

    // One line changed, one deleted, and one added for a product that is new.
    Work saving_changes() {
        return saving([this] {
            open_d1();
            tool(front_sheet(), "修改");
            lines()->rows.delete_row(2);
            type_over(1, "p_qty", "7\t");
            add_line("salt", "3");
        });
    }

    Work deleting(const QString& question, std::function<void()> prepare) {
        // `success` stays empty: a deletion that works must show no message.
        return {.prepare = prepare,
                .act =
                    [this, question] {
                        // The answer is queued within the act, so a repeated deletion has its own
                        // answer ready.
                        script.question(question, true);
                        tool(front_sheet(), "删除");
                    },
                .failure = "^删除失败"};
    }

    u_dw* lines() const { return find<u_dw>(front_sheet(), "dw_2"); }

    QString stored_lines() const {
        // Each line is shown with its document's total. The left join keeps a line whose header is
        // gone, so a half-deleted document would show up here.
        return sql(QString("select %1, p_name, p_qty from %2 left join %3 using (%4) order by id")
                       .arg(tables.total, tables.lines, tables.headers, tables.id));
    }

    const DocumentTables& tables = GetParam().tables;
};

// Stock starts at 10 tea for 20 and 10 rice for 30; D1 moves 10 tea for 40 and 5 rice for 25.
// Buying gives 20|60 and 15|55. Selling takes out the average cost: no tea is left, and 5 rice at
// 3 leave 5|15.
INSTANTIATE_TEST_SUITE_P(
    Sides, DocumentFaults,
    testing::Values(Counter{purchase_tables, "进货管理", "采购进货单", "20|60; 15|55"},
                    Counter{sales_tables, "销售管理", "销售出库单", "0|0; 5|15"}));

TEST_P(DocumentFaults, SavingANewDocument) {
    fail_each_statement(saving([this] {
        start_document();
        add_line("tea", "2");
        add_line("salt", "3");
    }));
    // The new document comes to 2 × 4 = 8 for the tea; salt is a new product without a price and
    // adds nothing.
    EXPECT_EQ(stored_lines(), "4|tea|1; 65|tea|10; 65|rice|5; 8|tea|2; 8|salt|3");
    EXPECT_EQ(sql("select p_name from product order by id"), "tea; rice; salt");
}

TEST_P(DocumentFaults, SavingChanges) {
    fail_each_statement(saving_changes());
    // Rice is gone, and the total falls from 65 to 7 × 4 = 28, as the salt has no price.
    EXPECT_EQ(stored_lines(), "4|tea|1; 28|tea|7; 28|salt|3");
}

TEST_P(DocumentFaults, Approving) {
    fail_each_statement({.prepare = [this] { open_d1(); },
                         .act = [this] { item(front_sheet(), "审核")->trigger(); },
                         .success = {"审核成功"},
                         .failure = "^(审核|更新库存数量|更新.*欠款)失败"});
    EXPECT_EQ(sql("select p_qty, p_total from product"), GetParam().stock_after_d1);
    // The opening balance of 100 plus the 5 that D1 leaves unpaid.
    EXPECT_EQ(sql("select endmoney from " + tables.partners), "105");
}

TEST_P(DocumentFaults, DeletingInTheEntrySheet) {
    fail_each_statement(deleting("确定删除本单据吗？", [this] {
        open_d1();
        tool(front_sheet(), "修改");
    }));
    EXPECT_EQ(stored_lines(), "4|tea|1");
}

TEST_P(DocumentFaults, DeletingInTheList) {
    Work work = deleting("确定删除【D1】吗？", [this] { list_d1(); });
    // A list that could not be read again is empty, so the clerk searches.
    work.retry = [this] {
        // Runs only when the deletion was committed and the reading after it failed, so the search
        // must no longer find D1.
        click(front_sheet(), "cb_1");
        EXPECT_EQ(column_of(find<u_dw>(front_sheet(), "dw_1"), tables.id), "");
    };
    fail_each_statement(work);
    EXPECT_EQ(stored_lines(), "4|tea|1");
}

// A writer keeps the save from beginning, a reader keeps it from committing.
TEST_P(DocumentFaults, ALockIsWaitedForAndReported) {
    Work work = saving_changes();
    work.failure = "^保存单据失败.*正被其他程序占用";
    // The rehearsal runs without a lock and yields the books that the second attempt must reach.
    const QString after = rehearse(work);
    for (const char* lock : {"begin immediate", "begin; select * from product"}) {
        SCOPED_TRACE(lock);
        prepare_in_new_shop(work);
        // Read before the other connection takes its lock, so that nothing stands in the way.
        const QString before = books();
        const Database other(database);
        other.execute_script(lock);

        QElapsedTimer waited;
        waited.start();
        const QStringList messages = script.messages_of(work.act);
        // More than half a second shows that the save waited for the lock, and less than 20
        // seconds that it gave up in the end.
        EXPECT_THAT(waited.elapsed(), testing::AllOf(testing::Gt(500), testing::Lt(20'000)));

        // The lock has to go first, because the check that follows repeats the save and expects it
        // to succeed.
        other.execute("rollback");
        expect_failure_then_success(work, messages, before, after);
    }
}

TEST_P(DocumentFaults, AFullDiskIsReported) {
    Work work = saving([this] {
        start_document();
        // More than the file's pages have room for.
        for (int row = 1; row <= 8; ++row) {
            add_line("tea", "1");
            // The character takes 3 bytes in UTF-8, so each text has 765 bytes and the eight lines
            // together 6,120.
            lines()->rows.set(row, "p_content", QString(255, u'茶'));
        }
    });
    work.failure = "^保存明细失败磁盘已满";
    const QString after = rehearse(work);
    prepare_in_new_shop(work);
    const QString before = books();

    // With the limit at the present size, SQLite reports a full database as soon as a statement
    // needs another page.
    sql("pragma max_page_count = " + sql("pragma page_count"));
    const QStringList messages = script.messages_of(work.act);
    // Lifted on the same connection before the second attempt, which needs the room.
    sql("pragma max_page_count = 1000");
    expect_failure_then_success(work, messages, before, after);
}

using ImportFaults = FaultyShop;

TEST_F(ImportFaults, ReplacingTheCategories) {
    XlsWriter workbook({{"分类名称"}, {"上级分类名称"}});
    workbook.add_row({"drinks", "0"});
    workbook.add_row({"teas", "drinks"});
    const QString file = write("categories.xls", workbook.finish());
    const auto load = [&] {
        // The file is queued before the tool asks for it.
        script.file("选择XLS", file);
        tool(open("商品分类设置"), "导入");
    };
    fail_each_statement({.prepare = load,
                         .act = [this] { tool(front_sheet(), "保存"); },
                         .success = {"保存成功"},
                         .failure = "^(保存|删除旧分类)失败"});
    // Both old categories must be gone, not merely joined by the new ones.
    EXPECT_EQ(sql("select lvname, lvprt from Product_Sort"), "drinks|0; teas|drinks");
}

TEST_F(ImportFaults, ImportingProducts) {
    const QString file = write("products.txt", "salt\r\nsugar\r\noil\r\n");
    const auto load_and_check = [&] {
        const ImportKind& kind = import_kinds.front();
        frame->u_tabstrip->of_add_item(kind.key, kind.picture_name, new ImportSheet(kind));
        script.file("Select File", file);
        tool(front_sheet(), "TXT导入");
        // The check's report of 0 repeats belongs to the preparation, so it is not among the
        // messages that the save is judged by.
        script.message("总共有重复的数【0】");
        tool(front_sheet(), "检查数据");
    };
    fail_each_statement({.prepare = load_and_check,
                         .act = [this] { tool(front_sheet(), "保存"); },
                         .success = {"导入成功"},
                         .failure = "^保存失败"});
    EXPECT_EQ(sql("select p_name from product order by id"), "tea; rice; salt; sugar; oil");
}

} // namespace
} // namespace tallora
