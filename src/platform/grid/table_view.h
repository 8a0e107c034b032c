#pragma once

#include "platform/grid/table_model.h"

#include <QTableView>

namespace tallora {

class TotalsRow;

// A grid as a table with one highlighted row, which is also its current row. Rows count from 1,
// and the signals give 0 where the pointer is on none. Takes no typing, but ticks check boxes.
class TableView : public QTableView, public Grid {
    Q_OBJECT

public:
    TableView(const GridDefinition& definition, GridContext context, QWidget* parent = nullptr);

    int current_row() const { return currentIndex().row() + 1; }

    // Highlights the row alone, makes it current and scrolls to it. Row 0 highlights every row; a
    // row past the last, none.
    void highlight(int row);

    void of_setdw() override;
    int shown_width(const ColumnSetting& setting) const override;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // Each key pressed. A receiver takes the place of the table's own Up and Down.
    void ue_key(int key);

    // `row_clicked` comes after the row is highlighted. `rbuttondown` also stands for the menu key.
    void row_clicked(int row);
    void doubleclicked(int row);
    void rbuttondown(int row, QPoint screen_position);

    // After highlight(), and when rows came or went under the highlight.
    void current_row_changed(int row);

    // As each search begins: what narrowed the rows before no longer does.
    void query_replaced();

protected:
    // Asked before the mouse or a menu takes the user elsewhere.
    virtual bool may_leave_cell() { return true; }

    // As RowStore::on_change.
    virtual void rows_changed(int row, int column);

    void set_current(int row, int section);
    void raise_rbuttondown(const QContextMenuEvent& event);
    int rows_height() const;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void contextMenuEvent(QContextMenuEvent* event) override { raise_rbuttondown(*event); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;

    TableModel model_;

private:
    void retrieved(bool new_query) override;
    void searching() override { emit query_replaced(); }
    void refresh();
    void refresh_totals();
    void widen(int section, const QStringList& texts);
    bool toggle(int row, int column);

    TotalsRow* totals_ = nullptr;
    bool repaint_due_ = false;
    bool widening_ = false; // for a figure or a total, which leaves the user's own width as set
};

} // namespace tallora
