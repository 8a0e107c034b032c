/*
 * Runs the same tests on the supplier and the customer sheet, driving the windows by clicks and
 * keys and checking the tables, the grid and an exported file. The parameter carries the names and
 * messages in which the two differ. Answers to dialogs and messages are scripted before the action
 * that brings them up, since that action does not return until they are dealt with.
 */
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/shop.h"

namespace tallora {
namespace {

// Filled by position, and since the fields are of one type, the compiler does not notice two that
// are swapped.
struct Twin {
    QString key, table, dialog, duplicate, documents, in_use;
};

// GoogleTest finds this function through the type's namespace; without it, a failing parameter
// would be printed as raw bytes.
void PrintTo(const Twin& twin, std::ostream* out) {
    *out << twin.table.toStdString();
}

class Partners : public Shop, public testing::WithParamInterface<Twin> {
protected:
    // The members are initialised in this order, and each needs the one before it.
    const Twin& twin = GetParam();
    QWidget* const sheet = open(twin.key);
    u_dw* const grid = find<u_dw>(sheet, "dw_1");
};

INSTANTIATE_TEST_SUITE_P(Both, Partners,
                         testing::Values(Twin{"供应商管理", "supplier", "w_supplieradd",
                                              "该供应商已存在", "in_kc",
                                              "该供应商下有单据不能删除"},
                                         Twin{"客户管理", "customer", "w_customeradd",
                                              "该客户已存在", "out_kc", "该客户下有单据不能删除"}));

TEST_P(Partners, ANewOneNeedsANameOfItsOwnAndStartsOwingItsOpeningBalance) {
    script.dialog(twin.dialog, [&](QWidget* form) {
        script.message("名称不能为空");
        click(form, "cb_3");
        fill(form, "name", "甲");
        fill(form, "startmoney", "1,200.5");
        click(form, "cb_3");

        // After cb_3 the form stays open and empty with the cursor in the name, so typing starts
        // the next partner. The refused duplicate also leaves it open, and cb_1 then saves 乙 and
        // closes it.
        type("甲");
        script.message(twin.duplicate);
        click(form, "cb_1");
        type("乙");
        click(form, "cb_1");
    });
    tool(sheet, "添加");
    EXPECT_EQ(sql("select name, startmoney, endmoney from " + twin.table),
              "甲|1200.5|1200.5; 乙|-|-");
    EXPECT_EQ(column_of(grid, "name"), "乙 甲");
    EXPECT_EQ(highlighted(grid), "1");
    EXPECT_EQ(totals_of(grid), "合计： 1,200.50 1,200.50");
    EXPECT_EQ(caption_over_total_label(grid), "地址");
}

TEST_P(Partners, AStoredOneKeepsBothBalancesAndMayTakeAnyName) {
    sql("insert into " + twin.table +
        " (name, startmoney, endmoney) values ('甲', $1, $1), ('乙', $2, $9)");
    click(sheet, "cb_1");
    // The newest partner is in row 1, so this form shows 乙. It takes the name 甲 but keeps 2 and 9
    // in spite of the 5s. After cb_3 the form goes on to a new partner, whose opening balance of 7
    // is stored in both columns.
    script.dialog(twin.dialog, [&](QWidget* form) {
        fill(form, "name", "甲");
        fill(form, "startmoney", "5");
        fill(form, "endmoney", "5");
        click(form, "cb_3");
        type("丙");
        fill(form, "startmoney", "7");
        click(form, "cb_1");
    });
    tool(sheet, "修改");
    EXPECT_EQ(sql("select name, startmoney, endmoney from " + twin.table),
              "甲|1|1; 甲|2|9; 丙|7|7");
}

TEST_P(Partners, OneThatADocumentNamesIsNotDeleted) {
    // With no row, 删除 asks nothing, and neither 修改 nor a double click below the rows opens a
    // form.
    tool(sheet, "删除");
    tool(sheet, "修改");
    double_click_cell(grid, 0, "name");

    const QString prefix = twin.documents.section('_', 0, 0);
    // D1 is approved and D2 is not; either one is enough to prevent the deletion.
    sql("insert into " + twin.table + " (name) values ('甲'), ('乙');" +
        QString("insert into %1 (%2_id, %2_%3, %2_date, %2_flag) values "
                "('D1', '1', '2024-03-01 00:00:00', '1'), ('D2', '1', '2024-01-01 00:00:00', '0')")
            .arg(twin.documents, prefix, twin.table));
    click(sheet, "cb_1");
    click_cell(grid, 2, "name");
    script.message(twin.in_use, "单据【D1】");
    tool(sheet, "删除");
    sql("delete from " + twin.documents + " where " + prefix + "_id = 'D1'");
    script.message(twin.in_use, "单据【D2】");
    tool(sheet, "删除");

    click_cell(grid, 1, "name");
    script.question("确定删除【乙】吗？", true);
    tool(sheet, "删除");
    EXPECT_EQ(sql("select name from " + twin.table), "甲");
}

TEST_P(Partners, TabPassesByTheBalancesThatCannotBeTyped) {
    const QString after_balances = twin.table == "customer" ? "rank" : "content";
    const auto next_from = [&](const QString& field) {
        // The form opens after next_from has returned, when the string behind field is gone, so
        // field is captured by value.
        script.dialog(twin.dialog, [&, field](QWidget* form) {
            find(form, field)->setFocus();
            press(Qt::Key_Tab);
            EXPECT_EQ(form->focusWidget()->objectName(), after_balances) << field.toStdString();
        });
    };
    next_from("startmoney");
    tool(sheet, "添加");

    sql("insert into " + twin.table + " (name) values ('甲')");
    click(sheet, "cb_1");
    next_from("address");
    tool(sheet, "修改");
}

TEST_P(Partners, TheExportSaysSuccessOnlyForAFileThatWasWritten) {
    sql("insert into " + twin.table + " (name, endmoney, content) values ('甲', $1234.5, '末')");
    click(sheet, "cb_1");
    // An empty path stands for a cancelled file dialog, after which no message is expected.
    script.file("导出文件", "");
    tool(sheet, "导出");
    script.file("导出文件", folder.filePath("no/such.xls"));
    script.message("导出失败", "no/such.xls");
    tool(sheet, "导出");

    // The file already exists, so the export must replace its content. The amount is written
    // without the thousands separator that the grid shows.
    const QString path = write("list.xls", "old");
    script.file("导出文件", path);
    script.message("导出成功" + path);
    tool(sheet, "导出");
    EXPECT_TRUE(from_gbk(read_file(path, 999)).endsWith("\t\t1234.5\t末\r\n"));
}

} // namespace
} // namespace tallora
