/*
 * Plays a clerk at the program's windows: a task opens a sheet by its title, clicks and types, and
 * times only the step it is named for. start() gives it a new frame and points sqlca at the wanted
 * shop. Answers to dialogs and messages are put in script before the click that brings them up.
 * Most tasks then check the result, outside the clock.
 */
#include "timed_shop.h"

#include "ledger/side.h"
#include "platform/print/page_view.h"
#include "stopwatch.h"

#include <QScrollBar>
#include <malloc.h>

namespace tallora {

void TimedShop::start(const Database& shop) {
    restart();
    // Or a repeat would be spared the fresh pages that the first time must wait for.
    malloc_trim(0);
    // The floors in tallora::bare run on this connection afterwards.
    sqlca = shop;
}

void TimedShop::set_customer(int id) {
    find<u_dw_free>(front_sheet(), "dw_1")->rows.set(1, "out_customer", QString::number(id));
}

double TimedShop::list_products(const Database& shop) {
    start(shop);
    const double time = milliseconds_to_paint([&] { open("商品及库存管理"); });
    EXPECT_EQ(grid()->rows.row_count(), product_count);
    return time;
}

double TimedShop::open_picker(const Database& shop) {
    start_document(shop);
    double time = 0;
    Stopwatch watch;
    // The clock is read inside the handler, while the picker is open, so that closing it is not
    // timed. The handler holds references to local variables, so it must run before this function
    // returns.
    script.dialog("w_productlist", [&](QWidget* picker) {
        time = watch.until_painted();
        EXPECT_EQ(find<u_dw>(picker, "dw_1")->rows.row_count(), product_count);
    });
    double_click_cell(grid("dw_2"), 1, "p_name");
    return time;
}

double TimedShop::start_document(const Database& shop) {
    start(shop);
    const double time = milliseconds_to_paint([&] { open("销售出库单"); });
    // The sheet loads the whole product list for its drop-down, which is why reading the products
    // is its floor.
    EXPECT_EQ(find<TableView>(front_sheet(), "d_productlist")->rows.row_count(), product_count);
    return time;
}

// The first character, which also drops the list down.
double TimedShop::type_in_name_cell(const Database& shop) {
    start_document(shop);
    click_cell(grid("dw_2"), 1, "p_name");
    const double time = milliseconds_to_paint([] { type("酒"); });
    const auto* list = find<TableView>(front_sheet(), "d_productlist");
    EXPECT_TRUE(list->isVisible());
    // The list must be cut down to the names with this character, such as those of 料酒, 白酒 and 啤酒,
    // so the database is asked for the same count.
    EXPECT_EQ(QString::number(list->rows.row_count()),
              sql("select count(*) from product where p_name like '%酒%'"));
    return time;
}

double TimedShop::look_up_price(const Database& shop, const QString& name, Decimal price) {
    start_document(shop);
    gs_saleprice = sales.latest_price_rule;
    // This customer has the newest document in the shop, so a product from it has a latest price
    // to find.
    set_customer(partner_on(document_count));
    click_cell(grid("dw_2"), 1, "p_name");
    // Only the Enter key is timed, not the typing of the name.
    type(name);
    const double time = milliseconds_to_paint([] { type("\n"); });
    EXPECT_EQ(grid("dw_2")->rows.amount(1, "p_price"), price);
    return time;
}

double TimedShop::save(const Database& shop, const std::vector<Values>& products) {
    start_document(shop);
    set_customer(1);
    RowStore& lines = grid("dw_2")->rows;
    // The same note as in bare::save(): name, unit, sale price and a quantity of 1 for each
    // product, at the positions that product() gives them.
    for (int row = 1; const Values& goods : products) {
        lines.set(row, "p_name", goods[0]);
        lines.set(row, "p_int", goods[2]);
        lines.set(row, "p_price", goods[4]);
        lines.set(row++, "p_qty", Decimal(1));
    }
    // Announced before the click, since the message comes up during it. Stopwatch leaves out the
    // time it takes.
    script.message("保存成功");
    const double time = milliseconds_to_paint([&] { tool(front_sheet(), "保存"); });
    EXPECT_EQ(lines.row_count(), int(products.size()));
    return time;
}

double TimedShop::approve(const Database& shop, const std::vector<Values>& products) {
    // Each approval needs a note that is not yet approved, so a new one is saved outside the
    // clock.
    save(shop, products);
    script.message("审核成功");
    return milliseconds_to_paint([&] { tool(front_sheet(), "审核"); });
}

double TimedShop::search(const QString& title, int days, int rows_per_document) {
    QWidget* sheet = open(title);
    find<QLineEdit>(sheet, "sle_datestart")->setText(days_ago(days));
    find<QLineEdit>(sheet, "sle_dateend")->setText(days_ago(1));
    const double time = milliseconds_to_paint([&] { click(sheet, "cb_1"); });
    // Rounds up, to match the ages in add_documents(): 30 days make (1,500,000 + 3,649) / 3,650 =
    // 411 documents, or 2,055 lines in the report. The period ends yesterday, as the built
    // documents do.
    const int documents = (days * document_count + ten_years - 1) / ten_years;
    EXPECT_EQ(grid()->rows.row_count(), documents * rows_per_document);
    return time;
}

double TimedShop::list_documents(const Database& shop, int days) {
    start(shop);
    return search("销售管理", days, 1);
}

double TimedShop::report(const Database& shop, int days) {
    start(shop);
    return search("销售出库报表", days, lines_per_document);
}

double TimedShop::repeat_report(const Database& shop) {
    report(shop, ten_years);
    // There is no start() in between, so whatever the first report leaves in memory counts towards
    // the peak.
    return search("销售出库报表", ten_years, lines_per_document);
}

double TimedShop::scroll_report(const Database& shop) {
    constexpr int steps = 50;
    report(shop, ten_years);
    QScrollBar* bar = grid()->verticalScrollBar();
    double time = 0;
    // Each step is a fiftieth of the way, rounded down: with a maximum of 1,020 the bar moves by
    // 20 and ends at 1,000.
    for (int step = 1; step <= steps; ++step)
        time += milliseconds_to_paint([&] { bar->setValue(bar->maximum() / steps * step); });
    return time / steps;
}

double TimedShop::export_report(const Database& shop) {
    report(shop, ten_years);
    const QString path = folder.filePath("report.xls");
    script.file("请选择文件", path);
    const double time = milliseconds_to_paint([&] { tool(front_sheet(), "导出"); });
    // No cell takes fewer than 14 bytes, and eleven columns are never empty.
    EXPECT_GT(QFileInfo(path).size(), qint64(grid()->rows.row_count()) * 11 * 14);
    // Leaves the path free, so that the next repeat writes a new file.
    QFile::remove(path);
    return time;
}

double TimedShop::preview_report(const Database& shop) {
    report(shop, ten_years);
    double time = 0;
    Stopwatch watch;
    // Timed from within the handler, like the picker. More than 5,000 pages for 250,000 lines
    // means fewer than 50 lines on a page, so the count shows that the whole report was laid out.
    script.dialog("w_dw_print_preview", [&](QWidget* preview) {
        time = watch.until_painted();
        EXPECT_GT(find<PageView>(preview, "dw_1")->page_count(), 5'000);
    });
    tool(front_sheet(), "打印");
    return time;
}

double TimedShop::import_products(const Database& shop, const QString& workbook) {
    start(shop);
    double time = 0;
    script.dialog("w_import", [&](QWidget* dialog) {
        // The answers stand in the order of the three buttons. The first message reports no
        // duplicates, as new_products() shares no name with the shop.
        script.file("选择XLS", workbook);
        script.message("总共有重复的数【0】");
        script.message("导入成功");
        time = milliseconds_to_paint([&] {
            for (const char* step : {"EXCEL导入", "检查数据", "保存"})
                tool(find(dialog, "w_import_product"), step);
        });
    });
    open("数据导入");
    // Holds on a repeat only if the caller has deleted the new products in between.
    EXPECT_EQ(sql("select count(*) from product").toInt(), 2 * product_count);
    return time;
}

} // namespace tallora
