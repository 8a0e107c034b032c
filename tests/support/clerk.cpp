/*
 * Acts on the program's windows through Qt key, mouse and input-method events, and reads what they
 * show back as plain strings for a test to compare. Keys go to the widget that has the focus at
 * that moment, so filling a field or clicking a button sets the focus first. Cells are hit by
 * pixel, once pending events have run and the grid has scrolled to them. A control or item that is
 * not found throws, while a disabled button or tool fails an assertion.
 */
#include "support/clerk.h"

#include "platform/grid/totals_row.h"
#include "support/printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace tallora {
namespace {

QWidget* keyboard() {
    QApplication::processEvents();
    // Throwing here means callers can use the result without a null check.
    if (!QApplication::focusWidget())
        throw std::logic_error("nothing has the keyboard");
    return QApplication::focusWidget();
}

QLineEdit* line_edit(const QWidget* window, const QString& name) {
    const auto* list = dynamic_cast<QComboBox*>(find(window, name));
    // A combo box has a line edit only while it is editable, so fill() needs an editable one.
    return list ? list->lineEdit() : find<QLineEdit>(window, name);
}

// The widget over a cell, and the cell's middle in it.
std::pair<QWidget*, QPoint> over_cell(TableView* grid, int row, ColumnRef column) {
    QApplication::processEvents();
    const int section =
        static_cast<TableModel*>(grid->model())->section_of(grid->rows.index_of(column));
    // Row 1 is model row 0. Row 0 becomes model row -1, which is no cell, so the point below the
    // rows is used instead.
    const QModelIndex cell = grid->model()->index(row - 1, section);
    grid->scrollTo(cell);
    // The header's length is the height of all rows together: three rows of 20 pixels give y = 70.
    const QPoint point = row > 0 ? grid->visualRect(cell).center()
                                 : QPoint(60, grid->verticalHeader()->length() + 10);
    // QTest delivers to the very widget it is given, so an editor lying over the cell must be
    // found here, or the click would go past it to the viewport.
    QWidget* child = grid->viewport()->childAt(point);
    return child ? std::pair(child, child->mapFrom(grid->viewport(), point))
                 : std::pair(grid->viewport(), point);
}

} // namespace

void type(const QString& text) {
    // The focus is looked up anew for each character, so in "a\tb" the b lands in whatever widget
    // the Tab moved to.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t' || c == u'\n') {
            press(c == u'\t' ? Qt::Key_Tab : Qt::Key_Return);
        } else if (c.unicode() < 128) {
            QTest::keyClick(keyboard(), c.toLatin1());
        } else {
            // A character beyond the basic plane comes whole, as both halves of its pair.
            const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            // As with a real input method, uncommitted text comes first; the second event then
            // replaces it with the committed character.
            QInputMethodEvent composing("pin", {});
            QApplication::sendEvent(keyboard(), &composing);
            QInputMethodEvent composed;
            composed.setCommitString(text.mid(i, length));
            QApplication::sendEvent(keyboard(), &composed);
            // For a surrogate pair at i = 0, this adds 1 and the loop another 1, so the next
            // character is read at 2.
            i += length - 1;
        }
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(keyboard(), key, modifiers);
}

void fill(const QWidget* window, const QString& name, const QString& text) {
    QLineEdit* box = line_edit(window, name);
    box->setFocus();
    box->selectAll();
    // Typing would replace the selection by itself, but an empty text types nothing, and the box
    // would keep its old content.
    press(Qt::Key_Delete);
    type(text);
}

QString text_of(const QWidget* window, const QString& name) {
    const auto* list = dynamic_cast<QComboBox*>(find(window, name));
    // Labels, line edits and buttons share the "text" property; a widget without it reads as
    // empty.
    return list ? list->currentText() : find(window, name)->property("text").toString();
}

void click(const QWidget* window, const QString& button) {
    auto* widget = find<QAbstractButton>(window, button);
    ASSERT_TRUE(widget->isEnabled()) << button.toStdString();
    // A click() from code does not move the focus as a mouse press can, so the field being edited
    // would not lose it.
    widget->setFocus();
    widget->click();
}

QAction* item(const QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    throw std::logic_error("no item " + text.toStdString());
}

void tool(const QWidget* window, const QString& text) {
    // Triggering a disabled action does nothing, so without this check the test would go on as if
    // the tool had run.
    ASSERT_TRUE(item(window, text)->isEnabled()) << text.toStdString();
    item(window, text)->trigger();
}

QString tools_on(const QWidget* sheet) {
    QStringList texts;
    for (const QAction* action : find<QToolBar>(sheet, "uo_toolbar")->actions())
        if (action->isEnabled() && action->isVisible() && !action->isSeparator())
            texts << action->text();
    return texts.join(' ');
}

void click_cell(TableView* grid, int row, ColumnRef column) {
    const auto [widget, point] = over_cell(grid, row, column);
    grid->setFocus();
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
}

void double_click_cell(TableView* grid, int row, ColumnRef column) {
    click_cell(grid, row, column);
    // The first click may have opened an editor over the cell, so the target is looked up again.
    const auto [widget, point] = over_cell(grid, row, column);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
}

void right_click_cell(TableView* grid, int row, ColumnRef column) {
    const auto [widget, point] = over_cell(grid, row, column);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point));
    // If the handler runs a menu in its own event loop, this returns only after the menu closes,
    // so its answer must be arranged beforehand.
    QApplication::sendEvent(widget, &event);
}

void click_category(const QWidget* window, const QString& name) {
    QApplication::processEvents();
    auto* tree = find<QTreeWidget>(window, "tv_2");
    const QTreeWidgetItem* category = tree->findItems(name, Qt::MatchRecursive).at(0);
    // Scrolling also expands collapsed parents; a hidden item would have an empty rectangle and
    // the click would miss it.
    tree->scrollToItem(category);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(category).center());
}

QString column_of(const Grid* grid, ColumnRef column) {
    QStringList cells;
    for (int row = 1; row <= grid->rows.row_count(); ++row)
        cells << grid->shown_text(row, grid->rows.index_of(column));
    // Empty cells inside the column leave double spaces, and those at its ends are trimmed away:
    // "", "b", "" gives "b".
    return cells.join(' ').trimmed();
}

QString row_of(const Grid* grid, int row) {
    QStringList cells;
    for (const ColumnSetting& setting : grid->shown_columns())
        cells << grid->shown_text(row, setting.column);
    // Nothing is trimmed here, so empty cells keep their place: "a||c".
    return cells.join('|');
}

QString totals_of(const TableView* grid) {
    QApplication::processEvents();
    return find(grid, "totals")->accessibleName();
}

QString caption_over_total_label(const TableView* grid) {
    QApplication::processEvents();
    const auto* totals = find<TotalsRow>(grid, "totals");
    for (int section = 0; section < grid->model()->columnCount(); ++section)
        if (totals->text(section) == Grid::total_label)
            return grid->model()->headerData(section, Qt::Horizontal).toString();
    return {};
}

QString highlighted(const TableView* grid) {
    QStringList rows;
    // A row counts only if it is selected across all its columns.
    for (const QModelIndex& row : grid->selectionModel()->selectedRows())
        rows << QString::number(row.row() + 1);
    return rows.join(' ');
}

} // namespace tallora
