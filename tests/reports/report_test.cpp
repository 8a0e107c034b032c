/*
 * Runs the purchase report and the sales report through the same tests, once for each side that
 * both_sides lists. The fixture opens the side's report and stores four documents; a test then
 * searches by the filter bar or a category and compares the grid's products, totals and exported
 * file.
 */
#include "support/trading.h"

#include <QTreeWidget>

namespace tallora {
namespace {

// The members at the end are initialised before the constructor's body runs, so the sheet is
// already open when the rows are stored, and grid must follow sheet because it is looked up in it.
class Report : public Trading {
protected:
    // 水 is the name of two products, "gone" of none; partner 9 is gone too.
    Report() {
        // N4 alone is unapproved. The approved lines add up to 1 + 2 + 4 + 8 = 15 pieces and
        // 1000.300001 in money.
        on_side("insert into product (p_name, p_sort) values ('水', '水');"
                "insert into X_kc (X_id, X_date, X_WHO, X_flag) values"
                " ('N1', '2024-02-29 00:00:00', '1', '1'), ('N2', '2024-03-31 12:00:00', '9', '1'),"
                " ('N3', '2024-03-01 00:00:00', '1', '1'), ('N4', '2024-03-15 00:00:00', '1', '0');"
                "insert into X_product (X_id, p_name, p_qty, p_total) values"
                " ('N1', '绿茶', $1, $0.000001), ('N2', '水', $2, $0.1), ('N3', 'gone', $4, $0.2),"
                " ('N3', '红茶 XL', $8, $1000), ('N4', '水', $16, $99)");
    }

    QString search(const QString& partner, const QString& product, const QString& from,
                   const QString& to) {
        fill(sheet, "sle_" + side.partners, partner);
        fill(sheet, "sle_datestart", from);
        fill(sheet, "sle_dateend", to);
        // The product goes in last: its line break is what starts the search, with the other boxes
        // already filled.
        fill(sheet, "sle_name", product + "\n");
        return products();
    }

    QString products() const { return column_of(grid, side.prefix + "_product_p_name"); }

    QWidget* const sheet = open(side.report);
    u_dw* const grid = find<u_dw>(sheet, "dw_1");
};
INSTANTIATE_TEST_SUITE_P(Both, Report, both_sides);

TEST_P(Report, ShowsEveryApprovedLineOnceWithExactTotals) {
    EXPECT_TRUE(totals_of(grid).startsWith("合计： 0.00 0.00"));
    // The newest document comes first: N2, then the two lines of N3, then N1. A product that is
    // gone keeps its line, and 水 has one line, not one for each product of that name.
    EXPECT_EQ(search("", "", "", ""), "水 gone 红茶 XL 绿茶");
    EXPECT_EQ(grid->rows.sum(side.prefix + "_product_p_total"), 1000.300001_d);
    EXPECT_TRUE(totals_of(grid).startsWith("合计： 15.00 1,000.30"));
    // A partner that is gone shows as its number.
    EXPECT_EQ(column_of(grid, 1), "9 甲 甲 甲");
}

TEST_P(Report, IsNarrowedByTheFilterBarOrByACategoryAlone) {
    EXPECT_EQ(text_of(sheet, "st_1"), side.prefix == "in" ? "供应商：" : "客户：");
    // N2 is dated noon on the last day, so the end date has to take in that whole day.
    EXPECT_EQ(search("", "", "20240301", "20240331"), "水 gone 红茶 XL");
    EXPECT_EQ(search("甲", "茶", "", ""), "红茶 XL 绿茶");
    script.message(side.prefix == "in" ? "供应商名称不正确" : "会员名称不正确");
    EXPECT_EQ(search("丙", "", "", ""), "红茶 XL 绿茶");
    click_category(sheet, "茶");
    EXPECT_THAT(products().toStdString(), testing::AnyOf("红茶 XL 绿茶", "绿茶 红茶 XL"))
        << "every product of the category, in no order";
    // The line of 水 belongs to partner 9, so finding it shows that the partner and product typed
    // before no longer narrow the list.
    click_category(sheet, "水");
    EXPECT_EQ(products(), "水");

    // The tree shows the category that narrows the list, and none once a typed query does.
    const auto* tree = find<QTreeWidget>(sheet, "tv_2");
    const auto chosen = [tree] {
        const QList<QTreeWidgetItem*> items = tree->selectedItems();
        return items.isEmpty() ? QString() : items[0]->text(0);
    };
    EXPECT_EQ(chosen(), "水");
    script.message(side.prefix == "in" ? "供应商名称不正确" : "会员名称不正确");
    search("丙", "", "", "");
    EXPECT_EQ(chosen(), "水") << "a query that is refused changes nothing";
    search("", "茶", "", "");
    EXPECT_EQ(chosen(), QString());
}

TEST_P(Report, IsExportedWithNamesAndDays) {
    // The total is exported as 0.000001, not as the 0.00 that two decimals would leave of it.
    search("甲", "绿", "", "");
    const QString path = folder.filePath("report.xls");
    script.file("请选择文件", path);
    tool(sheet, "导出");
    EXPECT_THAT(read_with_xlrd(path).toStdString(),
                testing::HasSubstr(
                    R"(["N1", "甲", "2024-02-29", null, null, "绿茶", null, 1.0, null, 1e-06,)"));
}

} // namespace
} // namespace tallora
