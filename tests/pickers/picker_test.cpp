/*
 * Checks the pickers for partners and products that open from a document, for purchases and for
 * sales. Each test starts a document, scripts what is done inside the picker, then opens it by a
 * key or a double click. What counts is the effect on the document: the partner's name, the lines
 * and the saved totals.
 */
#include "support/trading.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

namespace tallora {
namespace {

using Pickers = Trading;
INSTANTIATE_TEST_SUITE_P(Both, Pickers, both_sides);

TEST_P(Pickers, APartnerIsPickedByKeysMouseOrButton) {
    start_document();
    on_side("insert into WHO (name) values ('后来的')");
    // The ways run in turn on one document, and each expected name builds on the one before.
    // Escape leaves 甲 as it was, and a search without a match leaves the 乙 picked by the way
    // before it. Clicking row 3 and pressing Up picks row 2.
    const std::pair<std::function<void(QWidget*)>, QString> ways[] = {
        {[](QWidget*) { press(Qt::Key_Escape); }, "甲"},
        {[](QWidget* picker) { fill(picker, "sle_name", "来\n\n"); }, "后来的"},
        {[](QWidget* picker) { double_click_cell(find<u_dw>(picker, "dw_1"), 1, "name"); }, "甲"},
        {[](QWidget* picker) {
             click_cell(find<u_dw>(picker, "dw_1"), 3, "name");
             press(Qt::Key_Up);
             click(picker, "cb_1a");
         },
         "乙"},
        {[](QWidget* picker) {
             fill(picker, "sle_name", "无\n\n");
             click(picker, "cb_1a");
             EXPECT_TRUE(picker->isVisible());
         },
         "乙"}};
    for (const auto& [way, name] : ways) {
        script.dialog(side.prefix == "in" ? "w_suplist" : "w_cuslist", way);
        find(entry, side.prefix + "_" + side.partners)->setFocus();
        press(Qt::Key_F2);
        EXPECT_EQ(text_of(entry, side.prefix + "_" + side.partners), name);
    }
}

TEST_P(Pickers, APartnerPickerShowsAllItsColumnsAtTheWidthThatItOpensAt) {
    // Forty more partners make the vertical scroll bar appear. It takes width from the viewport,
    // and the columns must fit into what remains.
    on_side("with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
            "insert into WHO (name) select i from n");
    start_document();
    script.dialog(side.prefix == "in" ? "w_suplist" : "w_cuslist", [](QWidget* picker) {
        picker->resize(1320, 520);
        QApplication::processEvents();
        const auto* grid = find<u_dw>(picker, "dw_1");
        EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
    });
    find(entry, side.prefix + "_" + side.partners)->setFocus();
    press(Qt::Key_F2);
}

TEST_P(Pickers, OneProductReplacesNameUnitAndPriceOfItsLine) {
    start_document();
    type("水\n\n3");
    script.dialog("w_productlist", [&](QWidget* picker) {
        click_category(picker, "水");
        // The product is refused even though the line to be replaced is the one that holds it.
        script.message("该商品已添加过，请选择其它！");
        press(Qt::Key_Return);
        // A double click on the tick, refused, leaves the tick as it was.
        auto* list = find<u_dw>(picker, "dw_1");
        EXPECT_EQ(caption_over_total_label(list), "零售价");
        script.message("该商品已添加过，请选择其它！");
        double_click_cell(list, 1, "p_check");
        EXPECT_EQ(list->rows.text(1, "p_check"), "0");
        click_category(picker, "茶");
        // Also on the tick, a double click chooses.
        double_click_cell(list, 2, "p_check");
        EXPECT_FALSE(picker->isVisible());
    });
    // The 1 paid here gives way when the line changes: the quantity of 3 stays, the price becomes
    // 4, and the document is saved with 12 paid and nothing owed.
    fill(entry, side.prefix + "_get", "1");
    double_click_cell(lines, 1, "p_qty");
    EXPECT_EQ(row_of(lines, 1), "红茶 XL|袋|3.00|4.00|12.00|");
    save();
    EXPECT_EQ(on_side("select X_total, X_get, X_qk from X_kc"), "12|12|0");
}

TEST_P(Pickers, TickedProductsFillLinesOncePassingOverThoseAlreadyThere) {
    start_document(2);
    type("红茶 XL");
    script.dialog("w_productlist", [&](QWidget* picker) {
        auto* list = find<u_dw>(picker, "dw_1");
        click_cell(list, 3, "p_check");
        for (int row = 2; row >= 1; --row) {
            press(Qt::Key_Up);
            press(Qt::Key_Space);
        }
        script.message("编号为【红茶 XL】的商品已添加过，本次略过！");
        click(picker, "cb_a");
    });
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    press(Qt::Key_F2);
    EXPECT_EQ(column_of(lines, "p_name"), "红茶 XL 绿茶 水");
    EXPECT_EQ(lines->rows.row_count(), std::max(3, side.empty_lines));
}

// A product that cannot be put stops the others; those put before it are no longer ticked.
TEST_P(Pickers, AProductThatCannotBePutIsLeftTickedAlone) {
    sql("update product set p_inprice = $1000000, p_outprice = $1000000, p_vipprice = $1000000"
        " where p_name = '水'");
    start_document(2);
    lines->rows.set(2, "p_qty", Decimal::parse(u"999999999"));
    script.dialog("w_productlist", [&](QWidget* picker) {
        auto* list = find<u_dw>(picker, "dw_1");
        click_cell(list, 1, "p_check");
        click_cell(list, 3, "p_check");
        script.message("读取数据失败", "数值太大");
        click(picker, "cb_a");
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(column_of(list, "p_check"), "0 0 1");
    });
    press(Qt::Key_F2);
    EXPECT_EQ(column_of(lines, "p_name"), "绿茶");
}

} // namespace
} // namespace tallora
