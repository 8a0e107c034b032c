/*
 * Ties table and form grids to one shared context, and moves a list's highlight by searches and
 * keys. Rows count from 1. A search sets the cursor's row and row count together; later keys start
 * from those two and are checked against the rows that the grid holds at that moment.
 */
#include "shell/u_dw.h"

#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/w_dw_set.h"

namespace tallora {
namespace {

GridContext context() {
    return {sqlca, gs_pricenum, gs_qtynum, f_showerror};
}

} // namespace

u_dw::u_dw(const QString& name, const GridDefinition& definition)
    : EditableTable(definition, context()) {
    setObjectName(name);
}

void u_dw::offer_settings(const QString& menu_name, bool beside_rows_highlights_all) {
    connect(this, &u_dw::rbuttondown, this, [=, this](int row, QPoint position) {
        if (row > 0 || beside_rows_highlights_all)
            highlight(row);
        pop_menu(menu_name, position, {{"表格设置", [this] { ue_dwset(*this); }}});
    });
}

u_dw_free::u_dw_free(const QString& name, const GridDefinition& definition)
    : FormView(definition, context()) {
    setObjectName(name);
}

// The connections have no context object, so they last as long as the grid: the cursor must keep
// its address and outlive the grid's signals.
RowCursor::RowCursor(u_dw* grid, Click click) : grid_(grid) {
    QObject::connect(grid, &u_dw::ue_key, [this](int key) { ue_key(key); });
    if (click == Click::moves_cursor)
        QObject::connect(grid, &u_dw::current_row_changed, [this](int row) { li_currow = row; });
}

void RowCursor::search(const Query& query) {
    const CursorScope busy;
    grid_->search(query);
    grid_->highlight(1);
    grid_->setFocus();
    li_currow = 1;
    recount();
}

void RowCursor::recount() {
    li_rowcount = grid_->rows.row_count();
}

// The grid may have lost or gained rows since the search; the keys reach only those it holds.
void RowCursor::ue_key(int key) {
    // 0 means no move. Up with the cursor on row 10 of a grid that has shrunk to 6 rows gives
    // min(10, 6) - 1 = 5.
    int row = 0;
    if (key == Qt::Key_Up)
        row = std::min(li_currow, grid_->rows.row_count()) - 1;
    else if (key == Qt::Key_Down && li_rowcount > 0 && li_currow != li_rowcount)
        row = li_currow + 1;
    if (grid_->rows.holds(row))
        grid_->highlight(li_currow = row);
}

} // namespace tallora
