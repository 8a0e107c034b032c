#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/trading.h"

#include <QApplication>
#include <QClipboard>

namespace tallora {
namespace {

class DocumentList : public Trading {
protected:
    DocumentList() {
        on_side("insert into X_kc (X_id, X_date, X_WHO, X_total, X_get, X_qk, X_flag) values"
                " ('N1', '2024-02-29 23:59:59', '1', $1, $0.25, $0.75, '1'),"
                " ('N2', '2024-03-01 00:00:00', '2', $2, $2, $0, '0'),"
                " ('N3', '2024-03-31 18:00:00', '1', $3, null, $3, '0');"
                "insert into X_product (X_id, p_name) values ('N1', 'one'), ('N2', 'two'), ('N3', "
                "'three')");
    }

    QString search(const QString& name, const QString& from, const QString& to) {
        fill(sheet, "sle_datestart", from);
        fill(sheet, "sle_dateend", to);
        fill(sheet, "sle_name", name + "\n");
        return column_of(list, 0);
    }

    QString lines_shown() const { return column_of(find<u_dw>(sheet, "dw_2"), "p_name"); }

    QWidget* const sheet = open(side.list);
    u_dw* const list = find<u_dw>(sheet, "dw_1");
};
INSTANTIATE_TEST_SUITE_P(Both, DocumentList, both_sides);

TEST_P(DocumentList, FindsDocumentsByPartnerAndWholeDays) {
    EXPECT_EQ(text_of(sheet, "sle_datestart"), QDate::currentDate().toString("yyyy-MM-01"));
    script.message("没有数据，请先查询");
    tool(sheet, "修改");
    tool(sheet, "删除"); // asks nothing, with no row to delete

    EXPECT_EQ(search("", "2024-3-1", "20240331"), "N3 N2");
    EXPECT_EQ(search("", "", "20240231"), "N1");
    EXPECT_EQ(search("", "2024-02-29", "2024-02-29"), "N1") << "to its last second";
    EXPECT_EQ(search(" 甲 ", "", ""), "N3 N1");
    EXPECT_EQ(row_of(list, 2), "N1|2024-02-29|甲||1.00|0.25|0.75||已审");
    EXPECT_TRUE(list->is_red(1, 0) && !list->is_red(2, 0));
    EXPECT_EQ(list->has_totals(), side.prefix == "out");
    if (list->has_totals()) {
        EXPECT_EQ(totals_of(list), "合计： 4.00 0.25 3.75");
    }

    // A quote in a partner's name is a value, never statement text. A refused name leaves the
    // list as the last search found it.
    on_side("insert into WHO (name) values ('乙'), ('张''记');"
            "update X_kc set X_WHO = '4' where X_id = 'N2'");
    const QString noun = side.prefix == "in" ? "供应商" : "客户";
    const std::tuple<QString, QString, QString> cases[] = {
        {"张'记", "", "N2"},
        {"x' or '1'='1", "没有名称为【x' or '1'='1】的" + noun, "N2"},
        {" 甲 ", "", "N3 N1"},
        {" 丙", "没有名称为【丙】的" + noun, "N3 N1"},
        {"乙", "有多个名称为【乙】的" + noun, "N3 N1"}};
    for (const auto& [name, reason, found] : cases) {
        if (!reason.isEmpty())
            script.message(side.prefix == "in" ? "供应商名称不正确" : "会员名称不正确", reason);
        EXPECT_EQ(search(name, "", ""), found) << name.toStdString();
    }

    // A name pasted in, longer than any that is stored, is repeated only as far as one could be.
    QApplication::clipboard()->setText(QString(30'000, u'丙'));
    fill(sheet, "sle_name", "");
    press(Qt::Key_V, Qt::ControlModifier);
    script.message(side.prefix == "in" ? "供应商名称不正确" : "会员名称不正确",
                   "没有名称为【" + QString(255, u'丙') + "…】的" + noun);
    type("\n");
    EXPECT_EQ(column_of(list, 0), "N3 N1");
}

TEST_P(DocumentList, TheLowerGridAndEnterFollowTheHighlight) {
    search("", "", "");
    EXPECT_EQ(lines_shown(), "three");
    press(Qt::Key_Down);
    EXPECT_EQ(lines_shown(), "two");
    // Another copy adds two, which the list read again after the deletion shows last.
    on_side("insert into X_kc (X_id, X_date, X_WHO, X_flag) values"
            " ('N00', '2024-01-01 00:00:00', '1', '0'), ('N0', '2024-01-01 00:00:00', '1', '0')");
    script.question("确定删除【N2】吗？", true);
    tool(sheet, "删除");
    EXPECT_EQ(lines_shown(), "one");
    EXPECT_EQ(on_side("select X_id from X_product"), "N1; N3");
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(highlighted(list), "4") << "Down reaches the rows that came";

    // Beside the rows, a right click keeps the list's highlight, whose lines the lower grid shows;
    // in 进货管理 it highlights every row of the lower grid, not only its first.
    on_side("insert into X_product (X_id, p_name) values ('N3', 'four')");
    const bool in = side.prefix == "in";
    script.dialog(in ? "m_buyin_mag" : "m_sale_mag", [](QWidget*) {});
    right_click_cell(list, 0, 0);
    EXPECT_EQ(highlighted(list), "4");
    script.dialog(in ? "m_buyin_mag" : "m_sale_mag", [](QWidget*) {});
    right_click_cell(list, 1, 0);
    EXPECT_EQ(lines_shown(), "three four");
    auto* line_grid = find<u_dw>(sheet, "dw_2");
    right_click_cell(line_grid, 0, "p_name");
    EXPECT_EQ(highlighted(line_grid), in ? "1 2" : "");
    press(Qt::Key_Return);
    EXPECT_EQ(text_of(front_sheet(), side.prefix + "_id"), "N3");

    open(side.list);
    EXPECT_EQ(search("", "2030", ""), "");
    EXPECT_EQ(lines_shown(), "");
}

TEST_P(DocumentList, LoadingReplacesAnUnsavedDocumentAndItsState) {
    start_document();
    type("水");
    open(side.list);
    search("", "", "");
    double_click_cell(list, 3, 0);
    EXPECT_EQ(front_sheet(), entry);
    EXPECT_EQ(column_of(lines, "p_name"), "one");
    EXPECT_EQ(tools_on(entry), "新增 打印 关闭");

    // Nor do the lines shown stay under a document that cannot be read.
    on_side("alter table X_product rename to gone");
    open(side.list);
    script.message("读取数据失败", side.prefix + "_product");
    tool(sheet, "修改");
    EXPECT_EQ(lines->rows.row_count(), 0);
}

TEST_P(DocumentList, ADocumentThatChangedSinceTheSearchIsNeitherOpenedNorDeleted) {
    search("", "", "");
    on_side("update X_kc set X_flag = '1' where X_id = 'N3'");
    script.question("确定删除【N3】吗？", true);
    script.message("删除失败", "已审核");
    tool(sheet, "删除");
    EXPECT_EQ(column_of(list, 0), "N3 N2 N1");

    on_side("delete from X_kc where X_id = 'N3'");
    script.message("该单据不存在，请重新刷新数据");
    press(Qt::Key_Return);
    on_side("delete from X_kc where X_id = 'N2'");
    script.message("该单据不存在");
    tool(sheet, "修改");
    script.message("该单据已审核，不能删除！");
    tool(sheet, "删除");
    EXPECT_EQ(frame->u_tabstrip->count(), 1);
}

// No toolbar item raises them; whoever does, by name, gets the list as text and its preview.
TEST_P(DocumentList, IsExportedAsTextAndPreviewedWhenAskedByName) {
    search("", "", "");
    const QString path = folder.filePath("list.xls");
    script.file("导出文件", path);
    script.message("导出成功" + path);
    QMetaObject::invokeMethod(sheet, "ue_export");
    EXPECT_TRUE(from_gbk(read_file(path, 1 << 20)).contains("N3\t2024-03-31\t甲"));

    script.dialog("w_dw_print_preview", [](QWidget*) {});
    QMetaObject::invokeMethod(sheet, "ue_print");
}

} // namespace
} // namespace tallora
