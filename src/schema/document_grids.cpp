/*
 * Defines the grids of both document sides, purchases and sales, from one set of builders: list,
 * entry header, entry lines and report. A builder takes its column names from the side's
 * DocumentTables and its captions from the side's Wording, so a change in a builder reaches both
 * sides. What only one side has is added afterwards to the finished grid, by finding a column by
 * name or by position. The names `purchases` and `sales` here are private to this file and are not
 * the Side objects that other files use under the same names.
 */
#include "schema/document_grids.h"

#include "schema/catalogue_grids.h"
#include "schema/columns.h"
#include "schema/document_tables.h"
#include "schema/partner_grids.h"

namespace tallora {

using namespace columns;

namespace {

// The wording of one side, with its tables. Captions are put together from these parts: `trade`
// "进货" gives "进货单号" and "进货日期".
struct Wording {
    const DocumentTables& tables;
    // A pointer because the grid lives in another source file, whose constants may be filled in
    // later than these. Taking its address is fine at start-up, reading it is not.
    const GridDefinition* partner_list;
    QString title;
    QString trade; // before 单号 and 日期
    QString partner;
    QString paid;
    QString report_remark;
    QString report_amount;
};

// The values go by position, so a new field in Wording needs its value at the same place for both
// sides.
const Wording purchases{purchase_tables, &d_supplierlist, "采购进货", "进货",
                        "供应商",        "实付：",        "备注",     "金额"};
const Wording sales{sales_tables, &d_customerlist, "销售出库", "销售",
                    "客户",       "实收：",        "销售备注", "销售金额"};

// The column holds the partner's id as text, and the list pairs that `id` with the `name` to show.
// The width counts only in lists, as `field` sets its own.
Column partner(const Wording& side, const QString& caption, int width = 170) {
    return listing(text(side.tables.partner, 50, caption, width),
                   {side.partner_list, "id", "name"});
}

GridDefinition list(const QString& name, const Wording& side) {
    const DocumentTables& tables = side.tables;
    Column flag = text(tables.flag, 1, "状态", 56);
    // The table holds "0" or "1"; the codes give the words shown for them.
    flag.codes = {{"0", "未审"}, {"1", "已审"}};
    return {
        .name = name,
        .title = side.title + "单列表",
        .from = tables.headers,
        .columns =
            {
                text(tables.id, 50, side.trade + "单号", 120),
                date(tables.date, side.trade + "日期"),
                partner(side, side.partner),
                text(tables.keyman, 50, "经手人"),
                money(tables.total, "应付", 110),
                money(tables.paid, "实付", 110),
                money(tables.owed, "欠款", 110),
                text(tables.content, 255, "备注", 220),
                flag,
            },
        .is_red =
            [](const RowStore& rows, int row) {
                // The flag is called `in_flag` on one side and `out_flag` on the other, and this
                // lambda captures nothing, so it takes the last column instead. The flag must
                // therefore stay last in this grid, or unapproved documents no longer show red.
                return rows.text(row, rows.definition().columns.back().name) == "0";
            },
    };
}

// The last three columns, total, owed and flag, have neither caption nor place: they belong to the
// row without being fields of the form. The number is a field with Edit::none, as it is the key by
// which the form finds its document.
GridDefinition header_form(const QString& name, const Wording& side) {
    const DocumentTables& tables = side.tables;
    GridDefinition form{
        .name = name,
        .title = side.title + "单",
        .from = tables.headers,
        .where = tables.id + " = ?",
        .columns =
            {
                field(text(tables.id, 50, side.trade + "单号："), {1, 2}, Edit::none),
                field(partner(side, side.partner + "："), {2, 0}, Edit::choice),
                field(date(tables.date, side.trade + "日期："), {2, 1}),
                field(text(tables.keyman, 50, "经手人："), {2, 2}),
                field(money(tables.paid, side.paid), {3, 0}),
                field(text(tables.content, 255, "备注："), {3, 1, 2}),
                money(tables.total),
                money(tables.owed),
                text(tables.flag, 1),
            },
        .key = tables.id,
    };
    named(form, tables.id).colour = Qt::red;
    named(form, tables.paid).colour = Qt::blue;
    return form;
}

// With no format in `totals`, each total is shown like its own column: quantity for `p_qty`, money
// for `p_total`. A given format applies to both. The last two columns have no caption; they carry
// the document's number, which ties the line to its header, and the line's own key.
GridDefinition lines(const QString& name, const Wording& side, std::optional<Format> totals) {
    return {
        .name = name,
        .from = side.tables.lines,
        .where = side.tables.id + " = ?",
        .columns =
            {
                editable(listing(text("p_name", 255, "商品名称", 340),
                                 {&d_productlist, "p_name", "p_name"})),
                editable(text("p_int", 50, "单位", 80)),
                editable(totalled(quantity("p_qty", "数量", 110), totals)),
                editable(money("p_price", "单价", 110)),
                totalled(money("p_total", "金额", 130), totals),
                editable(text("p_content", 255, "备注", 260)),
                text(side.tables.id, 50),
                id(),
            },
        .key = "id",
        .total_label_column = "p_int",
    };
}

// In a join, a column's name has its table's before it.
Column of(const QString& table, Column column) {
    // The source has to be set first, while the name is still the bare one. For table
    // "in_product", `p_qty` gets the source "in_product.p_qty" and the name "in_product_p_qty".
    column.source = table + "." + column.name;
    column.name = table + "_" + column.name;
    return column;
}

// Every line of every approved document, once. The cross join makes the engine start from the
// headers, whose indexes serve both the filters and the order.
GridDefinition report(const QString& name, const Wording& side) {
    // For purchases this reads from "in_kc cross join in_product using (in_id)" where "in_flag =
    // '1'". Whatever refers to a column by name needs the longer form made by `of`, hence the
    // label of the totals in "in_product_p_int".
    const DocumentTables& tables = side.tables;
    return {
        .name = name,
        .title = side.title + "报表",
        .from = tables.headers + " cross join " + tables.lines + " using (" + tables.id + ")",
        .where = tables.flag + " = '1'",
        .columns =
            {
                of(tables.headers, text(tables.id, 50, side.trade + "单号", 100)),
                of(tables.headers, partner(side, side.partner, 130)),
                of(tables.headers, date(tables.date, side.trade + "日期")),
                of(tables.headers, text(tables.keyman, 50, "经手人", 58)),
                of(tables.headers, text(tables.content, 255, side.report_remark, 68)),
                of(tables.lines, text("p_name", 255, "商品名称", 170)),
                of(tables.lines, text("p_int", 50, "单位", 52)),
                of(tables.lines, totalled(quantity("p_qty", "数量", 68))),
                of(tables.lines, money("p_price", "单价", 72)),
                of(tables.lines, totalled(money("p_total", side.report_amount))),
                of(tables.lines, text("p_content", 255, "备注", 80)),
            },
        .blue_row_numbers = false,
        .total_label_column = tables.lines + "_p_int",
    };
}

} // namespace

const GridDefinition d_buyin = list("d_buyin", purchases);
const GridDefinition d_buyinadd = header_form("d_buyinadd", purchases);
const GridDefinition d_inproduct = lines("d_inproduct", purchases, std::nullopt);
const GridDefinition d_buyinreport = [] {
    GridDefinition grid = report("d_buyinreport", purchases);
    grid.total_label_alignment = Qt::AlignHCenter;
    return grid;
}();

// Only the sales list has totals. The names are written out here and must match what
// DocumentTables makes of the prefix "out"; the label goes in `out_keyman`, the column before the
// first total.
const GridDefinition d_sale = [] {
    GridDefinition grid = list("d_sale", sales);
    for (const char* column : {"out_total", "out_get", "out_qk"})
        named(grid, column).total = Format::money;
    grid.total_label_column = "out_keyman";
    return grid;
}();

const GridDefinition d_saleadd = header_form("d_saleadd", sales);
// Sales lines total both quantity and amount in the general format, where purchase lines keep the
// formats of the columns.
const GridDefinition d_outproduct = lines("d_outproduct", sales, Format::general);

const GridDefinition d_salereport = [] {
    GridDefinition grid = report("d_salereport", sales);
    // Goes in before the last column, so that the line's remark stays at the end: amount, cost,
    // profit, remark.
    grid.columns.insert(grid.columns.end() - 1,
                        {of("out_product", totalled(money("p_cost", "销售成本", 80))),
                         of("out_product", totalled(money("p_profit", "毛利润", 80)))});
    return grid;
}();

} // namespace tallora
