/*
 * Runs each scenario for receipts and for delivery notes, on the sheet where a document is typed,
 * saved, edited, approved or deleted. The parameter side carries what differs, such as the table
 * prefix and the start of the number, and on_side() puts it into a query in place of X and WHO.
 * Tests typically call start_document(), type into the lines, store with save() and compare the
 * sheet with the tables. Enter goes through a line as name, unit, quantity, price and remark, so
 * \n\n after a name leads to the quantity. A number is drawn when a new document opens and another
 * when it is saved.
 */
#include "support/trading.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <sqlite3.h>

namespace tallora {
namespace {

using Entry = Trading;
INSTANTIATE_TEST_SUITE_P(Both, Entry, both_sides);

TEST_P(Entry, GoesThroughItsStatesWithItsToolbar) {
    start_document();
    EXPECT_EQ(tools_on(entry), "保存 关闭");
    EXPECT_EQ(lines->rows.row_count(), side.empty_lines);
    // More lines come only from the line menu.
    type("水");
    click_cell(lines, side.empty_lines, "p_content");
    press(Qt::Key_Return);
    EXPECT_EQ(lines->rows.row_count(), side.empty_lines);
    click_cell(lines, 1, "p_qty");
    // The opening drew number 1, but the save draws its own, so the document is stored as 2.
    EXPECT_EQ(text_of(entry, side.prefix + "_id"), side.number + "00000001");
    type("3");
    save();
    EXPECT_EQ(tools_on(entry), "新增 修改 审核 打印 关闭");
    // 水 costs 1.00, so 3 of it total 3; the amount paid has followed, which leaves 0 owed. Flag 0
    // marks a document not yet approved.
    EXPECT_EQ(on_side("select X_id, X_date, X_WHO, X_total, X_qk, X_flag from X_kc"),
              side.number + "00000002|" + QDate::currentDate().toString(Qt::ISODate) +
                  " 00:00:00|1|3|0|0");

    // Read-only: no typing, no line menu, no picker.
    double_click_cell(lines, 1, "p_qty");
    type("9\n");
    press(Qt::Key_Insert);
    press(Qt::Key_Delete, Qt::ControlModifier);
    script.menu("删除行", false);
    right_click_cell(lines, 1, "p_qty");
    EXPECT_EQ(row_of(lines, 1), "水|瓶|3.00|1.00|3.00|");
    EXPECT_EQ(lines->rows.row_count(), 1);
    const auto* partner_button = find(entry, "cb_" + side.partners);
    EXPECT_FALSE(partner_button->isEnabled());

    tool(entry, "修改");
    EXPECT_EQ(tools_on(entry), "保存 删除 关闭");
    // 修改 puts the cursor in the name of the line; two Enters lead past the unit to the quantity.
    type("\n\n4");
    save();
    EXPECT_EQ(on_side("select X_id, p_total from X_product"), side.number + "00000002|4");

    // 修改 leaves the cursor on the line that the clerk was on.
    tool(entry, "修改");
    press(Qt::Key_Insert);
    type("绿茶");
    save();
    click_cell(lines, 2, "p_name");
    tool(entry, "修改");
    type("\n\n2");
    save();
    EXPECT_EQ(on_side("select p_name, p_qty from X_product order by id"), "水|4; 绿茶|2");

    script.message("审核成功");
    tool(entry, "审核");
    EXPECT_EQ(tools_on(entry), "新增 打印 关闭");
    EXPECT_FALSE(partner_button->isEnabled());
}

TEST_P(Entry, TheFramesMenuStartsADocumentAsTheListsAddDoes) {
    entry = open(side.entry);
    lines = find<u_dw>(entry, "dw_2");
    EXPECT_EQ(tools_on(entry), "保存 关闭");
    EXPECT_EQ(lines->rows.row_count(), side.empty_lines);
    // The cursor starts in the partner box, where Down takes an entry. Five Enters then go through
    // the rest of the header to the first line's name.
    press(Qt::Key_Down);
    type("\n\n\n\n\n水\n\n3");
    EXPECT_EQ(open(side.entry), entry);
    EXPECT_TRUE(row_of(lines, 1).startsWith("水|")) << "a document being typed is only brought up";
    save();

    // Once the document is saved, the same call starts a new one in the same sheet. Numbers 1 and
    // 2 went to the first opening and its save, so this one shows 3.
    EXPECT_EQ(open(side.entry), entry);
    EXPECT_EQ(tools_on(entry), "保存 关闭");
    EXPECT_EQ(text_of(entry, side.prefix + "_id"), side.number + "00000003");
    EXPECT_EQ(row_of(lines, 1), "|||||");
    EXPECT_EQ(on_side("select X_id, p_name from X_kc join X_product using (X_id)"),
              side.number + "00000002|水");
}

TEST_P(Entry, TheTitleStandsOverTheMiddleAndTheBoxesHaveBlueCaptions) {
    start_document();
    const auto* title = find<QLabel>(entry, "title_t");
    EXPECT_NEAR(title->mapTo(entry, title->rect().center()).x(), entry->width() / 2, 2);
    for (const QString name : {"gb_1", "gb_2"}) {
        QWidget* box = find(entry, name);
        const QImage caption = box->grab({0, 0, 80, box->fontMetrics().height()}).toImage();
        // Smoothed glyph edges are lighter shades of the text colour, so pixels are compared by
        // hue; grey and white have none and do not count.
        int blue = 0;
        for (int y = 0; y < caption.height(); ++y)
            for (int x = 0; x < caption.width(); ++x)
                blue += caption.pixelColor(x, y).hue() == QColor(Qt::blue).hue();
        EXPECT_GT(blue, 20) << name.toStdString();
    }
}

TEST_P(Entry, TheAmountPaidFollowsTheLinesUntilItIsTyped) {
    const QString paid = side.prefix + "_get";
    start_document(3);
    // 4 × 2.50 + 2 × 1.50 + 1 × 4.00 = 17.00, where the 1.5 typed for 水 replaces the price that
    // the product brought.
    type("绿茶\n\n4\n\n\n水\n\n2\n1.5\n\n红茶 XL\n\n1\n");
    EXPECT_EQ(text_of(entry, paid), "17.00");
    EXPECT_EQ(totals_of(lines), side.prefix == "in" ? "合计： 7.00 17.00" : "合计： 7 17");
    // The last Enter left the cursor in the third line's price. Delete empties it, and Up leaves
    // the cell, which puts the change into effect: 17 − 4 = 13.
    press(Qt::Key_Delete);
    press(Qt::Key_Up);
    EXPECT_EQ(text_of(entry, paid), "13.00") << "a line without a price has no amount";

    script.menu("删除行");
    right_click_cell(lines, 2, "p_price");
    EXPECT_EQ(column_of(lines, "p_name"), "绿茶 红茶 XL");
    EXPECT_EQ(text_of(entry, paid), "10.00");

    // The quantity is still being typed when the clerk turns to the header.
    click_cell(lines, 1, "p_qty");
    type("8");
    fill(entry, paid, "6");
    save();
    EXPECT_EQ(on_side("select X_total, X_get, X_qk from X_kc"), "20|6|14");

    tool(entry, "修改");
    // An empty amount is stored as null and counts as nothing paid, so the whole 20 is owed.
    fill(entry, paid, "");
    save();
    EXPECT_EQ(on_side("select X_total, X_get, X_qk from X_kc"), "20|-|20");
}

TEST_P(Entry, APriceThatAProductBringsMovesTheAmountPaidAsATypedOneDoes) {
    const QString paid = side.prefix + "_get";
    start_document();
    click_cell(lines, 1, "p_qty");
    type("2");
    click_cell(lines, 1, "p_name");
    type("绿茶\n");
    EXPECT_EQ(row_of(lines, 1), "绿茶|盒|2.00|2.50|5.00|");
    EXPECT_EQ(text_of(entry, paid), "5.00");

    // The name that the line holds, typed again, keeps the price that was typed for it.
    click_cell(lines, 1, "p_price");
    type("3\n");
    click_cell(lines, 1, "p_name");
    type("绿茶\n");
    EXPECT_EQ(row_of(lines, 1), "绿茶|盒|2.00|3.00|6.00|");

    // A typed amount holds until a line's amount changes again: the new product makes 2 × 4.00,
    // and 8.00 replaces the 1.
    fill(entry, paid, "1");
    click_cell(lines, 1, "p_name");
    type("红");
    press(Qt::Key_Down);
    type("\n");
    EXPECT_EQ(row_of(lines, 1), "红茶 XL|袋|2.00|4.00|8.00|");
    EXPECT_EQ(text_of(entry, paid), "8.00");

    // A product whose price would make the amount too large leaves the line as it was.
    sql("update product set p_inprice = $1000000, p_outprice = $1000000, p_vipprice = $1000000");
    const int row = lines->rows.insert_rows();
    lines->rows.set(row, "p_qty", Decimal::parse(u"999999999"));
    click_cell(lines, row, "p_name");
    script.message("输入不正确", "数值太大");
    type("绿茶\n");
    press(Qt::Key_Escape);
    EXPECT_EQ(row_of(lines, row), "||999,999,999.00|||");
    EXPECT_EQ(text_of(entry, paid), "8.00");
    // A line with a quantity and no product would stop the save.
    lines->rows.delete_row(row);
    save();
    EXPECT_EQ(on_side("select X_total, X_get, X_qk from X_kc"), "8|8|0");
}

// With two places, as a new shop has: 1.25 × 3.10 is 3.88, and the lines add up to what is owed.
TEST_P(Entry, ALineIsItsQuantityTimesItsPriceAsShown) {
    sql("insert into product (p_name, p_int, p_inprice, p_outprice) values"
        " ('大米', '斤', $3.1, $3.1), ('可乐', '瓶', $3.1234, $3.1234)");
    start_document(2);
    type("大米\n\n1.25\n\n\n可乐\n");
    EXPECT_EQ(lines->rows.amount(2, "p_price"), 3.12_d) << "the price is the one shown";
    type("\n0.33\n3.5\n");
    // 1.25 × 3.10 = 3.875 and 0.33 × 3.50 = 1.155 are each rounded, to 3.88 and 1.16, before they
    // are added. That gives 5.04; adding first and rounding afterwards would give 5.03.
    EXPECT_EQ(row_of(lines, 1), "大米|斤|1.25|3.10|3.88|");
    EXPECT_EQ(row_of(lines, 2), "可乐|瓶|0.33|3.50|1.16|");
    EXPECT_EQ(text_of(entry, side.prefix + "_get"), "5.04");
    save();
    EXPECT_EQ(on_side("select X_total, X_get, X_qk from X_kc"), "5.04|5.04|0");
    EXPECT_EQ(on_side("select p_price, p_total from X_product order by id"), "3.1|3.88; 3.5|1.16");

    // Saved again under no places with its lines untouched, each line is worked out anew; what was
    // paid stays as it was stored, and what is owed is the difference.
    sql("update config set pricenum = 0");
    restart();
    // The sheets opened before restart() are not used again: the document is reached through its
    // list, which cb_1 fills, and entry is set anew.
    const QWidget* list = open(side.list);
    click(list, "cb_1");
    double_click_cell(find<u_dw>(list, "dw_1"), 1, 0);
    entry = front_sheet();
    tool(entry, "修改");
    save();
    // The lines become 4 and 1, a total of 5; the stored 5.04 is kept, and 5 − 5.04 leaves −0.04
    // owed.
    EXPECT_EQ(on_side("select p_total from X_product order by id"), "4; 1");
    EXPECT_EQ(on_side("select X_total, X_get, X_qk from X_kc"), "5|5.04|-0.04");
}

TEST_P(Entry, LinesComeAndGoByKeyWhileTheLinesHaveTheKeyboard) {
    const int last = side.empty_lines + 1;
    start_document();
    type("水\n\n2");
    // Insert adds a line at the end and puts the cursor in its name, so the product can be typed
    // at once.
    press(Qt::Key_Insert);
    EXPECT_EQ(lines->rows.row_count(), last);
    type("绿茶\n\n2\n");
    EXPECT_EQ(row_of(lines, last), "绿茶|盒|2.00|2.50|5.00|");
    EXPECT_EQ(text_of(entry, side.prefix + "_get"), "7.00");

    // Ctrl+Delete removes the line that holds the cursor, 绿茶 with 5.00, which leaves the 2.00 for
    // 水.
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(lines->rows.row_count(), last - 1);
    EXPECT_EQ(text_of(entry, side.prefix + "_get"), "2.00");
    find(entry, side.prefix + "_keyman")->setFocus();
    press(Qt::Key_Insert);
    EXPECT_EQ(lines->rows.row_count(), last - 1) << "only in the lines";
}

TEST_P(Entry, TheDropDownFiltersWhileTheCellKeepsTheKeyboard) {
    sql("update product set p_qty = $888888888 where p_name = '水'; update config set qtynum = 3");
    restart();
    start_document(3);
    const auto* list = find<TableView>(lines, "d_productlist");
    EXPECT_FALSE(list->isVisible());
    type("茶");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(column_of(list, "p_name"), "绿茶 红茶 XL");
    // The text is now 茶 x: both words have to occur in the name, and case does not matter.
    type(" x");
    EXPECT_EQ(column_of(list, "p_name"), "红茶 XL");

    // The list widens with the columns of the rows that it comes to show.
    const int narrow = list->width();
    // Three times Backspace empties the text 茶 x, and an empty text lists all products.
    for (int left = 3; left > 0; --left)
        press(Qt::Key_Backspace);
    EXPECT_EQ(column_of(list, "p_name"), "绿茶 红茶 XL 水");
    EXPECT_EQ(column_of(list, "p_qty"), "888,888,888.00") << "whatever the places of quantities";
    EXPECT_GT(list->width(), narrow);
    // The header is as long as its columns are wide together, so a narrower viewport would cut
    // some of them off.
    EXPECT_GE(list->viewport()->width(), list->horizontalHeader()->length());
    type("茶 x");
    press(Qt::Key_Down);
    type("\n");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(row_of(lines, 1), "红茶 XL|袋||4.00||");

    // A name that nobody chose from the list is a new product, trimmed and added once.
    type("\n\n\n\n 茶 \n两\n\n\n\n茶\n");
    save();
    EXPECT_EQ(sql("select p_name, p_int, p_qty from product where id > 3"), "茶|两|-");
    tool(entry, "修改");
    type("茶");
    EXPECT_EQ(column_of(list, "p_name"), "绿茶 红茶 XL 茶");
}

TEST_P(Entry, TheListsTakeTheEntryThatTheyHighlight) {
    tool(open(side.list), "添加");
    entry = front_sheet();
    const QString partner = side.prefix + "_" + side.partners;
    find(entry, partner)->setFocus();
    // The second pass opens on 甲, taken in the first, so one Down leads on to 乙.
    for (const QString taken : {"甲", "乙"}) {
        press(Qt::Key_F4);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_EQ(text_of(entry, partner), taken);
    }
    lines = find<u_dw>(entry, "dw_2");
    click_cell(lines, 1, "p_name");
    press(Qt::Key_F4);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(column_of(lines, "p_name").split(' ').front(), "绿茶");
}

TEST_P(Entry, AfterASaveThePartnerBoxIsAsFlatAsTheOtherFields) {
    start_document();
    type("水\n");
    save();
    // Within the frame, where an open list has its button.
    const auto right_end = [&](const QString& field) {
        const QImage drawn = find(entry, field)->grab().toImage();
        QSet<QRgb> colours;
        // The strip is 16 pixels wide and stops 4 short of the edge. A button drawn there would
        // bring colours that the plain remark field does not have.
        for (int x = drawn.width() - 20; x < drawn.width() - 4; ++x)
            for (int y = 4; y < drawn.height() - 4; ++y)
                colours.insert(drawn.pixel(x, y));
        return colours;
    };
    EXPECT_EQ(right_end(side.prefix + "_" + side.partners), right_end(side.prefix + "_content"));
}

TEST_P(Entry, SlipsOfTheHandChangeNothingUnseen) {
    start_document();
    type("绿茶　\n\n2");
    click_cell(lines, 1, "p_total");
    // The amount takes no typing, so the 100 is lost, and Tab goes on to the remark.
    type("100\t注");
    lines->accept_text();
    EXPECT_EQ(row_of(lines, 1), "绿茶|盒|2.00|2.50|5.00|注");

    QWidget* partner = find(entry, side.prefix + "_" + side.partners);
    // One notch of the wheel over a box without the focus. The check at the end still expects the
    // first partner.
    QWheelEvent notch({}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(partner, &notch);
    partner->setFocus();
    type("\n2026-1-1\n");
    // The calendar opens on a day typed over the date, or on the date where the text names none,
    // and the day chosen there ends what was typed, even the day that the date holds.
    for (const QString typed : {"2025-12-31", "2025-12"}) {
        fill(entry, side.prefix + "_date", typed);
        script.dialog("w_calendar", [](QWidget* calendar) {
            EXPECT_EQ(find<QCalendarWidget>(calendar, "calendar")->selectedDate().toString(),
                      QDate(2025, 12, 31).toString());
            press(Qt::Key_Return);
        });
        press(Qt::Key_F2);
        EXPECT_EQ(text_of(entry, side.prefix + "_date"), "2025-12-31") << typed.toStdString();
    }

    click_cell(lines, 1, "p_qty");
    type("2x");
    script.message("输入不正确", "数量");
    // Leaving the cell has 2x refused and the cursor put back. Escape restores the 2, and two
    // steps back lead over the unit to the name.
    partner->setFocus(Qt::MouseFocusReason);
    press(Qt::Key_Escape);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);

    // No Enter confirms the highlighted entry; the save takes it all the same.
    type("红");
    press(Qt::Key_Down);
    save();
    EXPECT_EQ(on_side("select X_WHO, X_date, p_name, p_qty from X_kc, X_product"),
              "1|2025-12-31 00:00:00|红茶 XL|2");
}

TEST_P(Entry, WhatCannotBeSavedIsShownAndNothingIsWritten) {
    // Tries to save and expects the message, the cursor in the field at fault and no document
    // stored. Events are processed first because the cursor's move may still be waiting in the
    // queue.
    const auto refused = [&](const QString& message, const QString& cursor,
                             const QString& reason = {}) {
        script.message(message, reason);
        tool(entry, "保存");
        QApplication::processEvents();
        EXPECT_EQ(frame->focusWidget()->objectName(), cursor);
        EXPECT_EQ(on_side("select count(*) from X_kc"), "0");
    };
    start_document(2);
    type("  ");
    refused("单据没有细明可保存", "p_name");
    EXPECT_EQ(row_of(lines, 1), "|||||") << "blanks are no product";
    type("水\n\nx");
    refused("输入不正确", "p_qty");
    type("1\n\n\n\n\n5");
    refused("第2行没有商品名称", "p_name");
    EXPECT_EQ(lines->current_row(), 2);
    type("\n\n");
    press(Qt::Key_Delete);
    type("\n\n只有备注");
    // February 2024 has 29 days, so 20240230 is refused and 20240229 is accepted further down.
    fill(entry, side.prefix + "_date", "20240230");
    refused("输入不正确", side.prefix + "_date", "不是有效的日期");
    fill(entry, side.prefix + "_date", " ");
    refused("输入不正确", side.prefix + "_date", "日期】不能为空");
    type("20240229");
    // The partner that the document names, id 1, no longer exists. The refusal puts the cursor in
    // the partner box, where Down takes id 2.
    on_side("update WHO set id = 7 where id = 1");
    refused(side.prefix == "in" ? "供应商不正确或供应商资料不存在" : "客户不正确或客户不存在",
            side.prefix + "_" + side.partners);

    press(Qt::Key_Down);
    save();
    EXPECT_EQ(on_side("select X_date, X_WHO, p_name from X_kc, X_product"),
              "2024-02-29 00:00:00|2|水");
}

// Another copy of the program may delete the partner once the save has found it: the save looks
// again inside its transaction, and stores no document that names nobody.
TEST_P(Entry, APartnerDeletedAfterTheCheckIsRefusedInsideTheSave) {
    start_document();
    type("水");
    // As the save's own transaction begins, after the one that draws the number of a new document.
    struct Deletion {
        Database other;
        QString statement;
        int begins_to_go = 2;
    } deletion{Database(database), "delete from " + side.partners};
    sqlite3_trace_v2(
        sqlca.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* deletion, void*, void* text) {
            auto* meanwhile = static_cast<Deletion*>(deletion);
            // SQLite reports a statement as it starts to run. At the second begin immediate the
            // write lock is therefore not yet taken, and the other connection can still delete; a
            // moment later it would be locked out.
            if (std::string_view(static_cast<const char*>(text)) == "begin immediate" &&
                --meanwhile->begins_to_go == 0) {
                // The trace comes off at once, so the connection keeps no pointer to the local
                // deletion after the test.
                sqlite3_trace_v2(sqlca.handle(), 0, nullptr, nullptr);
                meanwhile->other.execute(meanwhile->statement);
            }
            return 0;
        },
        &deletion);
    script.message(side.prefix == "in" ? "供应商不正确或供应商资料不存在"
                                       : "客户不正确或客户不存在");
    tool(entry, "保存");
    QApplication::processEvents();
    EXPECT_EQ(frame->focusWidget()->objectName(), side.prefix + "_" + side.partners);
    EXPECT_EQ(on_side("select count(*) from X_kc, X_product"), "0");
    EXPECT_EQ(tools_on(entry), "保存 关闭");
}

TEST_P(Entry, AFailedSaveNamesItsStepAndCanBeRepeated) {
    start_document();
    type("新品");
    const std::pair<QString, QString> cases[] = {{side.prefix + "_kc", "保存单据失败数据…"},
                                                 {side.prefix + "_product", "保存明细失败数据…"},
                                                 {"product", "插入新产品失败数据…"}};
    for (const auto& [table, message] : cases) {
        // Each refusal takes the place of the one before, so each pass fails at a different step
        // and gets that step's message.
        refuse("insert on " + table);
        script.message(message);
        tool(entry, "保存");
        EXPECT_EQ(lines->rows.row_count(), side.empty_lines);
    }
    refuse("");
    save();
    // The opening drew number 1 and the three failed saves 2 to 4. A drawn number is not given
    // back, so the document is stored as 5.
    EXPECT_EQ(on_side("select X_id, p_name from X_kc join X_product using (X_id)"),
              side.number + "00000005|新品");
}

TEST_P(Entry, ADocumentOpenWhileItsProductIsRenamedIsSavedAndApprovedUnderTheNewName) {
    start_document();
    type("水\n\n3");
    save();
    script.dialog("w_productadd", [](QWidget* form) {
        EXPECT_EQ(text_of(form, "p_name"), "水");
        fill(form, "p_name", "矿泉水");
        click(form, "cb_1");
    });
    // 修改 acts on the first row of the product list, which is 水, the newest product.
    tool(open("商品及库存管理"), "修改");

    // The sheet still shows the old name on a line that a save leaves as it is stored.
    tool(entry, "修改");
    save();
    EXPECT_EQ(row_of(lines, 1), "矿泉水|瓶|3.00|1.00|3.00|");
    // There are still three products: the save did not take the old name 水 for a new one.
    EXPECT_EQ(sql("select p_name from product order by id"), "绿茶; 红茶 XL; 矿泉水");
    script.message("审核成功");
    tool(entry, "审核");
    // The stock was null and counts as 0; a receipt adds its 3 and a delivery note takes them off,
    // even below zero.
    EXPECT_EQ(sql("select p_qty from product where id = 3"), side.prefix == "in" ? "3" : "-3");
}

TEST_P(Entry, AStaleSheetCannotTouchADocumentThatWasApprovedChangedOrDeleted) {
    start_document();
    type("水\n\n3");
    save();
    on_side("update X_kc set X_flag = '1'");
    script.message("审核失败", "已审核");
    tool(entry, "审核");
    // count(p_qty) leaves out nulls, so 0 means that no product's stock was touched.
    EXPECT_EQ(sql("select count(p_qty) from product"), "0");

    // The sheet has not noticed the approval, so 修改 still works; deleting and saving look at the
    // stored document again.
    tool(entry, "修改");
    script.question("确定删除本单据吗？", true);
    script.message("删除失败", "已审核");
    tool(entry, "删除");
    type("绿茶");
    const QString number = side.number + "00000002";
    // The passes build on each other: the document is first still approved, then open again with
    // another total, then gone. The last statement leaves its lines in place, so 水 can be read in
    // each pass.
    const std::pair<QString, QString> cases[] = {
        {"", "单据【" + number + "】已审核"},
        {"update X_kc set X_flag = '0', X_total = $9", "记录已被删除或被他人修改，请重新查询"},
        {"delete from X_kc", "单据【" + number + "】不存在"}};
    for (const auto& [meanwhile, reason] : cases) {
        on_side(meanwhile);
        script.message("保存单据失败" + reason);
        tool(entry, "保存");
        EXPECT_EQ(on_side("select p_name from X_product"), "水");
    }
}

TEST_P(Entry, DeletingTakesTheLinesAndClosesTheTab) {
    start_document();
    type("水\n\n3");
    save();
    tool(entry, "修改");
    script.menu("删除行");
    right_click_cell(lines, 1, "p_name");
    EXPECT_EQ(text_of(entry, side.prefix + "_get"), "0.00");
    script.menu("删除行");
    script.message("请选择要删除的行", "", "错误");
    right_click_cell(lines, 0, "p_name");
    script.menu("新增行");
    right_click_cell(lines, 0, "p_name");
    type("绿茶\n");
    EXPECT_EQ(row_of(lines, 1), "绿茶|盒||2.50||") << "the cursor is in the only line";

    script.question("确定删除本单据吗？", true);
    // The deletion goes by the stored document, whatever has been changed in the sheet since the
    // last save.
    tool(entry, "删除");
    EXPECT_EQ(on_side("select X_id from X_kc union select X_id from X_product"), "");
    EXPECT_EQ(front_sheet()->windowTitle(), side.list);
}

} // namespace
} // namespace tallora
