#pragma once

#include "shell/u_dw.h"

#include <QTest>

// What a clerk does with keyboard and mouse, and sees. Rows count from 1.
namespace tallora {

template <typename Widget = QWidget>
Widget* find(const QWidget* window, const QString& name) {
    auto* widget = dynamic_cast<Widget*>(window->findChild<QWidget*>(name));
    if (!widget)
        throw std::logic_error("no control " + name.toStdString());
    return widget;
}

// Both go to whatever has the keyboard. In `text`, '\t' is Tab and '\n' Enter; what is not ASCII
// comes through the input method.
void type(const QString& text);
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// Replaces what a box or a form's field holds, and leaves the cursor in it.
void fill(const QWidget* window, const QString& name, const QString& text);
QString text_of(const QWidget* window, const QString& name);

void click(const QWidget* window, const QString& button);

// A toolbar item or menu entry, by its text. tool() fails the test if the item is off.
QAction* item(const QWidget* window, const QString& text);
void tool(const QWidget* window, const QString& text);

// The texts of the toolbar items that are on: "新增 打印 关闭".
QString tools_on(const QWidget* sheet);

// On whatever lies over the cell, its editor too. Row 0 is the empty space under the rows.
void click_cell(TableView* grid, int row, ColumnRef column);
void double_click_cell(TableView* grid, int row, ColumnRef column);
void right_click_cell(TableView* grid, int row, ColumnRef column);

void click_category(const QWidget* window, const QString& name);

// A column from top to bottom, "a b c"; a row from left to right, "a|b|c"; the totals, "合计： 1
// 2".
QString column_of(const Grid* grid, ColumnRef column);
QString row_of(const Grid* grid, int row);
QString totals_of(const TableView* grid);

// The caption of the column under which the totals show "合计：".
QString caption_over_total_label(const TableView* grid);

// The highlighted rows: "1 2".
QString highlighted(const TableView* grid);

} // namespace tallora
