/*
 * Exercises what the program's lists and reports have in common: message boxes, the advanced
 * query, grid settings, print preview, calendar, shortcut keys, loading a workbook and failed
 * reads. Most tests open a sheet by its title, act on its widgets by name and compare what the
 * grid then shows. Dialogs and messages block the call that brings them up, so their answers are
 * handed to script beforehand. Changes made straight in the database through sql() set up rows or
 * provoke a failure.
 */
#include "platform/spreadsheet/xls_writer.h"
#include "shell/loading.h"
#include "shell/messages.h"
#include "support/pdf.h"
#include "support/shop.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPageSetupDialog>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>

namespace tallora {
namespace {

// Adds two customers and three sales documents to the shop. advanced_query() is the way in which
// the tests fill the query dialog and read back the documents it finds.
class Services : public Shop {
protected:
    Services() {
        // The documents differ in what a query can trip over: XS1 is approved and dated midnight,
        // XS2 has a time of day and a customer with an apostrophe, and XS3 has no total and a
        // customer number that no customer has.
        sql("insert into customer (name) values ('张三'), ('O''Neil');"
            "insert into out_kc (out_id, out_date, out_customer, out_total, out_flag) values"
            " ('XS1', '2024-03-01 00:00:00', '1', $10, '1'),"
            " ('XS2', '2024-03-02 18:30:00', '2', $20.5, '0'),"
            " ('XS3', '2024-03-03 00:00:00', '9', null, '0');"
            "insert into out_product (out_id, p_name) values ('XS1', '茶'), ('XS2', '茶')");
    }

    // Each condition is "join column comparison value".
    QString advanced_query(const QWidget* sheet, const QStringList& conditions) {
        // The steps must be scripted before the click on cb_4, since the dialog runs inside that
        // click.
        script.dialog("w_query", [&](QWidget* dialog) {
            for (int line = 1; line <= conditions.size(); ++line) {
                // A condition is split at each single blank, so one without a value still has to
                // end in a blank: "并且 状态 等于 " gives an empty fourth word, and words[3] exists. The
                // first line has nothing to join to and carries a dash in that place.
                const QStringList words = conditions[line - 1].split(' ');
                const QString number = QString::number(line);
                // The three lists of a line are named alike but for the middle word, as in
                // ddlb_join2, ddlb_column2 and ddlb_comparison2, and they take the words in that
                // order.
                for (int word = 0; const QString list : {"join", "column", "comparison"})
                    find<QComboBox>(dialog, "ddlb_" + list + number)->setCurrentText(words[word++]);
                fill(dialog, "sle_value" + number, words[3]);
            }
            // Enter in the value filled last runs the query.
            type("\n");
        });
        click(sheet, "cb_4");
        return column_of(find<u_dw>(sheet, "dw_1"), 0);
    }
};

TEST_F(Services, AMessageBoxShowsItsWholeTextAndTitle) {
    // 255 digits without a blank give the box no place between words at which to break the line.
    const QString number(255, '7');
    script.message("保存成功，请重新打开软件后生效");
    f_showinfo("保存成功，请重新打开软件后生效");
    script.message("发送失败收信人不是有效的手机号码");
    f_showerror("发送失败收信人不是有效的手机号码");
    script.message("总共有重复的数【1】", {}, "数据库和现在表格中的数据比较");
    message_box("数据库和现在表格中的数据比较", "总共有重复的数【1】");
    script.message("会员名称不正确", "没有名称为【" + number + "】的客户");
    f_showwarn("会员名称不正确", "没有名称为【" + number + "】的客户");
    for (const QString& question :
         {QString("确定删除【XS00000004】吗？"), "确定删除【" + number + "】吗？"}) {
        // The answer scripted is no, and f_showask() has to hand it back as false.
        script.question(question, false);
        EXPECT_FALSE(f_showask(question));
    }

    // As the clerk reads it: a name that looks like markup shows as it is, and Enter answers 否.
    const QString markup = "确定删除【<b>茶</b>】吗？";
    // The label's accessible name is the text as it is read out. Taken for markup, the name would
    // lose its <b> and </b> there.
    script.box(markup, [&](QMessageBox& box) {
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), markup);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text() + box.button(QMessageBox::No)->text(),
                  "是(&Y)否(&N)");
        // Enter presses the default button, so a question about deleting must have 否 as its
        // default.
        press(Qt::Key_Return);
    });
    EXPECT_FALSE(f_showask(markup));
}

TEST_F(Services, AMessageTooLongForTheScreenScrollsWithinTheBox) {
    // The sentence has 12 characters, so 2500 of them make 30,000, as many as the name below. The
    // script is given the first 200 characters to expect.
    const QString rows = QString("第12行：名称不能为空。").repeated(2500);
    script.message("数据有误", rows.left(200));
    f_showerror("数据有误", rows);
    const QString name(30'000, u'茶');
    script.question("确定删除【" + name + "】吗？", false);
    EXPECT_FALSE(f_showask("确定删除【" + name + "】吗？"));
}

// A query goes by the text in the grid and not by the stored value: 未审 finds flag 0, and 9 finds
// XS3, whose customer has no name to show. A missing total counts as different from 10 but is
// neither above nor below it.
TEST_F(Services, TheAdvancedQueryComparesWhatTheGridShows) {
    const QWidget* list = open("销售管理");
    // Dates compare by whole days: XS2, at 18:30, equals 2024-03-02 and is not after it. 并且 binds
    // closer than 或者: in the case with three full conditions XS1 is found by its customer alone,
    // while joining from left to right would drop it for being approved. A condition without a
    // value is left out together with its join, also when it is the first. A quote in a value is
    // plain text and ends nothing.
    const std::pair<QStringList, QString> cases[] = {
        {{"- 客户 等于 O'Neil"}, "XS2"},
        {{"- 客户 包含 '--"}, ""},
        {{"- 客户 等于 9"}, "XS3"},
        {{"- 状态 等于 未审"}, "XS2 XS3"},
        {{"- 应付 不等于 10"}, "XS2 XS3"},
        {{"- 销售日期 等于 2024-3-2"}, "XS2"},
        {{"- 销售日期 大于 2024-03-02"}, "XS3"},
        {{"- 销售日期 小于 2024-03-02"}, "XS1"},
        {{"- 销售日期 小于等于 2024-03-02"}, "XS1 XS2"},
        {{"- 应付 大于 10"}, "XS2"},
        {{"- 应付 大于等于 10"}, "XS1 XS2"},
        {{"- 客户 包含 张", "或者 应付 大于 5", "并且 状态 等于 未审"}, "XS1 XS2"},
        {{"- 客户 包含 张", "并且 状态 等于 ", "或者 客户 等于 O'Neil"}, "XS1 XS2"},
        {{"- 客户 等于 ", "并且 客户 等于 O'Neil"}, "XS2"}};
    for (const auto& [conditions, found] : cases)
        EXPECT_EQ(advanced_query(list, conditions), found) << conditions.join(" / ").toStdString();

    // After a search, a query keeps its order: the newest first. 取消 runs none and leaves the
    // highlight.
    click(list, "cb_1");
    EXPECT_EQ(advanced_query(list, {"- 状态 等于 未审"}), "XS3 XS2");
    auto* grid = find<u_dw>(list, "dw_1");
    // Highlights the second row, so that a query run by mistake would show in the rows or in the
    // highlight.
    click_cell(grid, 2, 0);
    script.dialog("w_query", [](QWidget* dialog) {
        type("XS3");
        click(dialog, "cb_cancel");
    });
    click(list, "cb_4");
    EXPECT_EQ(column_of(grid, 0) + " / " + highlighted(grid), "XS3 XS2 / 2");

    // XS2 also holds 茶 but is not approved yet, so the report leaves it out until the update
    // below.
    const QWidget* report = open("销售出库报表");
    EXPECT_EQ(advanced_query(report, {"- 客户 包含 张", "或者 商品名称 等于 茶"}), "XS1")
        << "a report keeps to approved documents";
    sql("update out_kc set out_flag = '1'");
    // The search sets the report's order to newest first, which the query then keeps. XS3 is
    // approved by now too but has no product line to show.
    click(report, "cb_1");
    EXPECT_EQ(advanced_query(report, {"- 商品名称 等于 茶"}), "XS2 XS1");
}

TEST_F(Services, TheAdvancedQueryRefusesAValueThatDoesNotSuitItsColumn) {
    // The message names the column whose value does not suit it, and the dialog stays open with
    // what was typed.
    script.dialog("w_query", [&](QWidget* dialog) {
        find<QComboBox>(dialog, "ddlb_column1")->setCurrentText("应付");
        script.message("输入不正确", "应付");
        type("ten\n");
        EXPECT_TRUE(dialog->isVisible());
    });
    click(open("销售管理"), "cb_4");
}

TEST_F(Services, GridSettingsLastAcrossStartsUntilTheyAreReset) {
    // The menu choice and the dialog's steps are both scripted before the right click, which sets
    // off the one and then the other.
    const auto set_up = [&](const std::function<void(QWidget*)>& change,
                            const QString& button = "cb_ok") {
        auto* grid = find<u_dw>(open("客户管理"), "dw_1");
        script.menu("表格设置");
        script.dialog("w_dw_set", [&](QWidget* dialog) {
            change(dialog);
            click(dialog, button);
        });
        right_click_cell(grid, 1, "name");
    };
    // Sums up the grid in one string, the captions of columns 1 to 3 and the width of column 2, so
    // that a change of order, name, visibility or width shows in a single comparison.
    const auto first_columns = [&] {
        const auto* grid = find<u_dw>(open("客户管理"), "dw_1");
        const auto caption = [&](int n) {
            return grid->model()->headerData(n, Qt::Horizontal).toString();
        };
        return QString("%1 %2 %3 %4")
            .arg(caption(1), caption(2), caption(3))
            .arg(grid->columnWidth(2));
    };
    // Taken before anything is changed, to be compared with the grid after the reset at the end.
    const QString usual = first_columns();

    set_up([](QWidget* dialog) {
        auto* table = find<QTableWidget>(dialog, "dw_1");
        // In this table a row stands for a column of the grid; its cells hold the check mark with
        // the name, the caption and the width.
        table->item(1, 0)->setCheckState(Qt::Unchecked);
        table->item(0, 2)->setText("300");
        // Two steps up take the third row to the top. The row given 300 moves down to index 1,
        // where its caption is cleared below, and the unchecked one to index 2. Hence 级别 comes
        // first, 客户名称 second with a width of 300, and the hidden column is missing before 电话.
        table->setCurrentCell(2, 0);
        click(dialog, "cb_up");
        click(dialog, "cb_up");
        // The typed text goes into the current cell, here the caption of the row just moved to the
        // top.
        table->setCurrentCell(0, 1);
        type("级别");
        table->item(1, 1)->setText(""); // a cleared caption is the column's own name
    });
    EXPECT_EQ(first_columns(), "级别 客户名称 电话 300");
    restart();
    EXPECT_EQ(first_columns(), "级别 客户名称 电话 300");

    // 取消 applies nothing, neither what it was given nor what was stored: the width dragged in the
    // grid stays. OK again keeps the hidden column and that width. The last column goes no
    // further down.
    find<u_dw>(open("客户管理"), "dw_1")->horizontalHeader()->resizeSection(2, 250);
    set_up([](QWidget* dialog) { find<QTableWidget>(dialog, "dw_1")->item(0, 1)->setText("x"); },
           "cb_cancel");
    EXPECT_EQ(first_columns(), "级别 客户名称 电话 250");
    set_up([](QWidget* dialog) {
        auto* table = find<QTableWidget>(dialog, "dw_1");
        const auto columns = [table] {
            QStringList names;
            for (int row = 0; row < table->rowCount(); ++row)
                names << table->item(row, 0)->text();
            return names;
        };
        // The order is noted first because the last row has no place below it: cb_down must leave
        // both the order and the current row alone.
        const QStringList all = columns();
        table->setCurrentCell(table->rowCount() - 1, 0);
        click(dialog, "cb_down");
        EXPECT_EQ(columns(), all);
        EXPECT_EQ(table->currentRow(), table->rowCount() - 1) << "nothing was moved";
    });
    EXPECT_EQ(first_columns(), "级别 客户名称 电话 250");

    // One column at least stays shown.
    set_up([&](QWidget* dialog) {
        // With no row checked, OK is refused and the dialog stays open, which lets cb_reset be
        // pressed in the same visit.
        auto* table = find<QTableWidget>(dialog, "dw_1");
        for (int row = 0; row < table->rowCount(); ++row)
            table->item(row, 0)->setCheckState(Qt::Unchecked);
        script.message("至少要显示一列");
        click(dialog, "cb_ok");
        EXPECT_TRUE(dialog->isVisible());
        click(dialog, "cb_reset");
    });
    EXPECT_EQ(first_columns(), usual);
}

// A list of many products, wide enough to lie on its side: its pages turn and zoom, and it prints
// on the paper that it shows.
TEST_F(Services, ThePrintPreviewTurnsZoomsAndPrintsOnThePaperShown) {
    // 70 products fill three pages on the first paper and two on A5 upright, so the page count
    // shows whether the preview was laid out again.
    sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 70)"
        " insert into product (p_name) select '品' || i from n");
    const QString printed = folder.filePath("printed.pdf"), saved = folder.filePath("saved.pdf");
    script.dialog("w_dw_print_preview", [&](QWidget* preview) {
        EXPECT_EQ(text_of(preview, "st_page"), QString("第 1 页，共 3 页"));
        for (const auto& [button, shown] :
             {std::pair<QString, QString>("cb_next", "第 2 页，共 3 页"),
              {"cb_last", "第 3 页，共 3 页"},
              {"cb_first", "第 1 页，共 3 页"}}) {
            click(preview, button);
            EXPECT_EQ(text_of(preview, "st_page"), shown);
        }
        // How far the preview scrolls sideways grows with the zoom, so the scroll bar's maximum
        // tells whether the page became wider or narrower.
        const QScrollBar* across =
            find<QAbstractScrollArea>(preview, "dw_1")->horizontalScrollBar();
        click(preview, "cb_zoomin");
        const int wider = across->maximum();
        click(preview, "cb_zoomout");
        EXPECT_LT(across->maximum(), wider);

        // Printed before the paper is changed and saved as PDF after it, so that the two files
        // should differ in size.
        script.print_to(printed);
        click(preview, "cb_print");
        // The system's page setup, where A5 upright is chosen.
        script.dialog("", [](QWidget* setup) {
            ASSERT_TRUE(qobject_cast<QPageSetupDialog*>(setup));
            find<QComboBox>(setup, "pageSizeCombo")->setCurrentText("A5");
            click(setup, "portrait");
            static_cast<QDialog*>(setup)->accept();
        });
        click(preview, "cb_setup");
        // The new paper takes effect at once and the preview is back at its first page.
        EXPECT_EQ(text_of(preview, "st_page"), QString("第 1 页，共 2 页"));
        script.file("保存文件", saved);
        script.message("导出成功" + saved);
        click(preview, "cb_pdf");
    });
    tool(open("商品及库存管理"), "打印");
    // Sizes in points: A4 on its side is 842 by 595, A5 upright 420 by 595.
    EXPECT_EQ(paper_of(printed), QSize(842, 595));
    EXPECT_EQ(paper_of(saved), QSize(420, 595));
}

TEST_F(Services, TheCalendarFillsItsBoxUnlessItIsCancelled) {
    const QWidget* list = open("销售管理");
    // February has no 31st day, so the calendar has no day to open at and falls back to
    // 1900-01-01. The box itself only gets its dashes, and Escape leaves the impossible date
    // there.
    fill(list, "sle_datestart", "20240231");
    script.dialog("w_calendar", [](QWidget* dialog) {
        EXPECT_EQ(find<QCalendarWidget>(dialog, "calendar")->selectedDate(), QDate(1900, 1, 1));
        // In Chinese, whatever the machine's own language.
        const auto* days = find<QAbstractItemView>(dialog, "qt_calendar_calendarview");
        EXPECT_EQ(text_of(dialog, "qt_calendar_monthbutton") + " " +
                      days->model()->index(0, 0).data().toString(),
                  "一月 周一");
        press(Qt::Key_Escape);
    });
    click(list, "cb_2");
    EXPECT_EQ(text_of(list, "sle_datestart"), "2024-02-31");

    // A day chosen is entered by Enter or 确定, today by 今天 and 确定; 取消 and the window's close
    // leave the box as it was.
    const std::pair<QStringList, QString> answers[] = {
        {{"Return"}, "2024-03-01"},
        {{"cb_ok"}, "2024-03-01"},
        {{"cb_today", "cb_ok"}, QDate::currentDate().toString("yyyy-MM-dd")},
        {{"cb_cancel"}, "2024-02-29"},
        {{}, "2024-02-29"}};
    // Each case starts again from 2024-02-29, and the right arrow moves on to 2024-03-01, as 2024
    // is a leap year. The day moved to must not reach the box unless a step confirms it. With no
    // steps the dialog is closed as a window, which counts as a refusal.
    for (const auto& [steps, entered] : answers) {
        fill(list, "sle_datestart", "2024-02-29");
        script.dialog("w_calendar", [&](QWidget* dialog) {
            press(Qt::Key_Right);
            for (const QString& step : steps)
                step == "Return" ? press(Qt::Key_Return) : click(dialog, step);
        });
        click(list, "cb_2");
        EXPECT_EQ(text_of(list, "sle_datestart"), entered) << steps.join(' ').toStdString();
    }

    // F2 in a box opens its calendar at the day typed, also short, in a report as in a list.
    const QWidget* report = open("销售出库报表");
    fill(report, "sle_dateend", "2024-3-1");
    // The short 2024-3-1 is understood as a day: one step right from it gives 2024-03-02, entered
    // in the full form.
    script.dialog("w_calendar", [](QWidget*) {
        press(Qt::Key_Right);
        press(Qt::Key_Return);
    });
    press(Qt::Key_F2);
    EXPECT_EQ(text_of(report, "sle_dateend"), "2024-03-02");
}

TEST_F(Services, KeysPressTheButtonsOfAList) {
    const QWidget* customers = open("客户管理");
    const auto* grid = find<u_dw>(customers, "dw_1");
    // Alt+Q is 查询's alone: 高级查询 beside it would open a dialog that no step expects.
    fill(customers, "sle_name", "张");
    press(Qt::Key_Q, Qt::AltModifier);
    // A shortcut shows the button down for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return column_of(grid, "name") == "张三"; }))
        << column_of(grid, "name").toStdString();
    // The keypad's Enter presses the button that has the keyboard, as Return does.
    fill(customers, "sle_name", "O");
    // Typing left the keyboard in the name box, so the button is given it first; the key goes to
    // the widget that has the keyboard.
    find(customers, "cb_1")->setFocus();
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(column_of(grid, "name"), "O'Neil");

    // Ctrl+N adds, whichever word the list's button has.
    const std::tuple<QString, QString, QString> lists[] = {{"客户管理", "添加", "w_customeradd"},
                                                           {"销售管理", "添加", ""},
                                                           {"商品分类设置", "新增", ""}};
    for (const auto& [title, text, dialog] : lists) {
        // The spy must exist before the key is pressed, or the signal is missed. A count of
        // exactly 1 also rules out a key that triggers the action twice.
        const QSignalSpy pressed(item(open(title), text), &QAction::triggered);
        if (!dialog.isEmpty())
            script.dialog(dialog, [](QWidget*) {});
        // Customers are added in a dialog, scripted just above; for the other two lists the empty
        // name means that none is expected.
        press(Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(pressed.count(), 1) << title.toStdString();
    }
}

// The rows that a load adds to are the caller's: a workbook that adds none says so all the same.
TEST_F(Services, AWorkbookOfOnlyItsCaptionsSaysSoBesideRowsAlreadyLoaded) {
    const GridDefinition names{.name = "d_names", .columns = {{.name = "name", .caption = "名称"}}};
    RowStore rows(names);
    rows.append({QString("茶")});
    // The workbook consists of the caption row alone, with a caption that matches the grid's
    // column.
    script.file("选择XLS", write("captions.xls", XlsWriter({{"名称"}}).finish()));
    script.message("当前工作表没有数据", "除第一行的标题外是空的");
    // The load counts as done although it added nothing, and the row that was there before stays
    // the only one.
    EXPECT_TRUE(load_workbook(rows, "名称.xls"));
    EXPECT_EQ(rows.row_count(), 1);
}

// Rows of the last search, under the filter of this one, would print and export as its result.
TEST_F(Services, ARetrieveThatFailsSaysSoAndLeavesNoRows) {
    // Two customers with 5 each give totals of 10.00, so the zeros after the failed read cannot be
    // left over from the start.
    sql("update customer set startmoney = $5, endmoney = $5");
    const QWidget* list = open("客户管理");
    auto* grid = find<u_dw>(list, "dw_1");
    ASSERT_EQ(totals_of(grid), "合计： 10.00 10.00");
    // With the table renamed the next read fails; the message has to name the table.
    sql("alter table customer rename to gone");
    fill(list, "sle_name", "张");
    script.message("读取数据失败", "customer");
    click(list, "cb_1");
    // The rows and the totals are emptied together, or the foot of the list would go on adding up
    // rows that are no longer there.
    EXPECT_EQ(grid->rows.row_count(), 0);
    EXPECT_EQ(totals_of(grid), "合计： 0.00 0.00");

    sql("alter table gone rename to customer");
    // The name typed for the failed search still applies, so O'Neil stays out once the table is
    // back.
    EXPECT_TRUE(grid->retrieve());
    EXPECT_EQ(column_of(grid, "name"), "张三") << "the new filter stays";
    sql("alter table customer rename to gone");
    script.message("读取数据失败", "customer");
    // Called directly, a failed read reports false and empties the list in the same way as one
    // started by the button.
    EXPECT_FALSE(grid->retrieve());
    EXPECT_EQ(grid->rows.row_count(), 0);
}

TEST_F(Services, TheLastOfManyRowsComesOutFromUnderTheTotals) {
    // 70,000 suppliers at 1 each also give the total checked at the end, 70,000.00.
    sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 70000) "
        "insert into supplier (name, endmoney) select i, $1 from n");
    auto* grid = find<u_dw>(open("供应商管理"), "dw_1");
    // Lets the window finish its layout, since the positions compared below depend on it.
    QApplication::processEvents();
    grid->highlight(70000);
    // visualRect() counts from the top of the viewport, while the totals are placed within the
    // grid, so the viewport's own offset is added before the two are compared.
    const int foot = grid->visualRect(grid->currentIndex()).bottom() + grid->viewport()->y();
    EXPECT_LT(foot, find(grid, "totals")->y());
    // The row must end just above the totals, between 1 and 4 pixels from them: touching them it
    // would be covered, and further up the list would have scrolled too far.
    EXPECT_GT(foot, find(grid, "totals")->y() - 5);
    EXPECT_EQ(totals_of(grid), "合计： 0.00 70,000.00");
}

} // namespace
} // namespace tallora
