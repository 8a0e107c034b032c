/*
 * Shows a grid's rows in a Qt table and turns keys and mouse clicks into highlights, ticked boxes
 * and signals. Row changes arrive through rows.on_change: row 0 rebuilds sections, widths and
 * totals at once, while the change of a single cell is gathered with others into one queued
 * repaint. The signals and the grid count rows from 1 and the model from 0, so each crossing adds
 * or takes one. The totals strip covers the foot of the viewport, so scrolling and menus measure
 * the visible rows by rows_height().
 */
#include "platform/grid/table_view.h"

#include "platform/grid/totals_row.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace tallora {

// Grid is a base class and so is ready before model_, which keeps a reference to it.
TableView::TableView(const GridDefinition& definition, GridContext context, QWidget* parent)
    : QTableView(parent), Grid(definition, std::move(context)), model_(*this) {
    setModel(&model_);
    setItemDelegate(new CellPainter(this));
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 7);

    QHeaderView* captions = horizontalHeader();
    captions->setHighlightSections(false);
    captions->setSectionsClickable(false);
    captions->setMinimumSectionSize(least_width);
    // Menus asked for over the captions, and below over the totals, go through eventFilter(),
    // since those widgets get the event in place of the table.
    captions->viewport()->installEventFilter(this);
    if (definition.caption_background.isValid()) {
        QPalette colours = captions->palette();
        colours.setColor(QPalette::Window, definition.caption_background);
        colours.setColor(QPalette::Button, definition.caption_background);
        colours.setColor(QPalette::ButtonText, Qt::white);
        captions->setPalette(colours);
    }
    // Stores the width a user drags a column to. Nothing is stored while the header stretches its
    // last section or widen() is at work, or widths that the user never chose would enter the
    // settings.
    connect(captions, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        const auto setting =
            std::ranges::find(settings_, model_.column_at(section), &ColumnSetting::column);
        if (setting != settings_.end() && !horizontalHeader()->stretchLastSection() && !widening_)
            setting->width = width;
    });

    if (has_totals()) {
        totals_ = new TotalsRow(*this, model_, this);
        totals_->installEventFilter(this);
    }
    // The lambda calls the virtual rows_changed(), so a derived class hears of changes too.
    rows.on_change = [this](int row, int column) { rows_changed(row, column); };
    refresh();
}

void TableView::highlight(int row) {
    if (row == 0)
        return selectAll();
    // With no current cell the column is -1, hence the lower limit of 0. Row 0 has returned above,
    // leaving the current row as it was and sending no signal.
    set_current(row, std::max(currentIndex().column(), 0));
    emit current_row_changed(current_row());
}

void TableView::set_current(int row, int section) {
    selectionModel()->setCurrentIndex(model_.index(row - 1, section),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
    // For a row that is not there, nothing may stay highlighted.
    if (!rows.holds(row))
        clearSelection();
    scrollTo(currentIndex());
}

void TableView::of_setdw() {
    Grid::of_setdw();
    // Row 0 stands for all rows, so this ends in a full refresh().
    rows_changed(0, 0);
}

void TableView::retrieved(bool new_query) {
    if (new_query) {
        // Without this, refresh() would carry the old place over into the new search's rows.
        setCurrentIndex({});
        scrollToTop();
    }
}

// A column on screen may be wider than its setting, because widen() leaves the setting alone. One
// without a section has only the setting.
int TableView::shown_width(const ColumnSetting& setting) const {
    const int section = model_.section_of(setting.column);
    return section < 0 ? setting.width : columnWidth(section);
}

void TableView::rows_changed(int row, int column) {
    if (row == 0)
        return refresh();
    if (is_figure(column))
        widen(model_.section_of(column), {shown_text(row, column)});
    // Many cells may change in one go; the table follows once, before it is next painted.
    if (std::exchange(repaint_due_, true))
        return;
    // If 1000 cells change in a loop, the first call queues this and the other 999 return above,
    // though each figure has still widened its column. With `this` as context, the call is dropped
    // if the table is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaint_due_ = false;
            refresh_totals();
            viewport()->update();
        },
        Qt::QueuedConnection);
}

// Keeps the user's place: the scroll position, and the current row or the last that is left.
void TableView::refresh() {
    // Read before the model is refreshed, which may lose the current index. With row 8 current and
    // 5 rows left this gives 5; with none left, 0, and no row is made current below.
    const int row = std::min(current_row(), rows.row_count());
    const int section = currentIndex().column();
    const int scrolled = verticalScrollBar()->value();

    model_.refresh();
    for (const ColumnSetting& setting : shown_columns()) {
        const int section = model_.section_of(setting.column);
        setColumnWidth(section, setting.width);
        widen(section, figure_shapes(setting.column));
    }
    if (definition().row_numbers) {
        // Leaves room for three digits even in a short list, so the column need not grow before
        // row 1000.
        const QString widest = QString::number(std::max(rows.row_count(), 999));
        setColumnWidth(0, fontMetrics().horizontalAdvance(widest) + 3 * CellPainter::padding);
    }
    refresh_totals();

    // The scroll range must fit the new rows before anything scrolls.
    updateGeometries();
    if (row > 0)
        set_current(row, std::min(section, model_.columnCount() - 1));
    // set_current() scrolls to its row, so the saved position is put back after it.
    verticalScrollBar()->setValue(scrolled);
    emit current_row_changed(row);
}

void TableView::refresh_totals() {
    if (!totals_)
        return;
    totals_->refresh();
    for (int section = 0; section < model_.columnCount(); ++section)
        widen(section, {totals_->text(section)});
}

// A figure cut short would read as another; a text may end in "…".
void TableView::widen(int section, const QStringList& texts) {
    // Only ever widens: a text of 52 pixels needs 52 + 3 * 5 = 67, so a column of 60 grows to 67
    // and one of 80 stays. Section -1, a column that is not shown, is passed over.
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, fontMetrics().horizontalAdvance(text) + 3 * CellPainter::padding);
    if (section >= 0 && width > columnWidth(section)) {
        const QScopedValueRollback widening(widening_, true);
        setColumnWidth(section, width);
    }
}

int TableView::rows_height() const {
    return viewport()->height() - (totals_ ? verticalHeader()->defaultSectionSize() : 0);
}

// The totals lie over the foot of the viewport, so the rows must scroll that much further.
void TableView::updateGeometries() {
    // The base class sets the range for the whole viewport and may cut the position short. With
    // 1000 pixels of rows, a viewport of 400 and a strip of 24, it allows 600, but the last row
    // clears the strip only at 1000 - 376 = 624. So the position is saved first and restored once
    // the range is right.
    QScrollBar* bar = verticalScrollBar();
    const int scrolled = bar->value();
    QTableView::updateGeometries();
    if (!totals_)
        return;
    totals_->setGeometry(viewport()->geometry().adjusted(0, rows_height(), 0, 0));
    bar->setMaximum(std::max(0, verticalHeader()->length() - rows_height()));
    bar->setPageStep(rows_height());
    bar->setValue(scrolled);
}

void TableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || !isVisible())
        return;
    // Only typing needs its cell in view; a highlighted row leaves the columns where they are.
    const int across = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (!focusProxy())
        horizontalScrollBar()->setValue(across);
    // The base class takes a row under the totals for visible. bottom() is the cell's last pixel,
    // so + 2 counts the line below it too: with 376 pixels for rows and a bottom of 380, the table
    // scrolls 6 further.
    const int hidden = visualRect(index).bottom() + 2 - rows_height();
    if (hidden > 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + hidden);
}

// Tells whether a box was flipped. Any text but "1", an empty one included, counts as clear and
// becomes "1".
bool TableView::toggle(int row, int index) {
    if (index < 0 || column(index).edit != Edit::check_box || !rows.holds(row))
        return false;
    enter(row, index, rows.text(row, index) == "1" ? "0" : "1");
    return true;
}

void TableView::keyPressEvent(QKeyEvent* event) {
    // The Enter key of the number pad counts as Return. Return is kept from the base class below,
    // so the event stays accepted and does not go on to the dialog.
    const int key = event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key();
    const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (key == Qt::Key_Space) {
        for (const ColumnSetting& setting : shown_columns())
            toggle(current_row(), setting.column);
    } else if (step == 0 && key != Qt::Key_Return) {
        // Scrolls on the paging keys without moving the highlight, and lets Esc reach the dialog.
        QAbstractScrollArea::keyPressEvent(event);
    }
    // Sent for Space as well, after its boxes have flipped.
    if (isSignalConnected(QMetaMethod::fromSignal(&TableView::ue_key)))
        emit ue_key(key);
    else if (step != 0 && rows.holds(current_row() + step))
        highlight(current_row() + step);
}

void TableView::mousePressEvent(QMouseEvent* event) {
    // rowAt() gives -1 below the last row, which becomes 0 here. may_leave_cell() is asked last,
    // so only about a click that would count.
    const int row = rowAt(event->pos().y()) + 1;
    const int section = columnAt(event->pos().x());
    if (event->button() != Qt::LeftButton || row == 0 || !may_leave_cell())
        return;
    // A click to the right of the last column still highlights the row, by way of its last cell.
    set_current(row, section >= 0 ? section : model_.columnCount() - 1);
    emit current_row_changed(row);
    // Flipped before row_clicked, so that a receiver reads the new value.
    toggle(row, model_.column_at(section));
    emit row_clicked(row);
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->pos().y()) + 1;
    // On any but the current row, the first click went to a drop-down that lay over it.
    if (event->button() != Qt::LeftButton || row == 0 || row != current_row() || !may_leave_cell())
        return;
    // The second click ticks or clears a check box like the first; the double click still counts.
    toggle(row, model_.column_at(columnAt(event->pos().x())));
    emit doubleclicked(row);
}

void TableView::raise_rbuttondown(const QContextMenuEvent& event) {
    if (!may_leave_cell())
        return;
    if (event.reason() == QContextMenuEvent::Keyboard)
        return emit rbuttondown(current_row(),
                                viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft()));
    // The event may come from the captions or the totals, so its place is worked out afresh from
    // the screen position. Above the rows or over the strip the row is 0.
    const int y = viewport()->mapFromGlobal(event.globalPos()).y();
    emit rbuttondown(y >= 0 && y < rows_height() ? rowAt(y) + 1 : 0, event.globalPos());
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    const bool scroll_bar = qobject_cast<QScrollBar*>(watched);
    if (event->type() != QEvent::ContextMenu || scroll_bar)
        return QTableView::eventFilter(watched, event);
    // Returning true ends the event here; passed on, it could climb to the table and raise the
    // signal twice.
    raise_rbuttondown(*static_cast<QContextMenuEvent*>(event));
    return true;
}

} // namespace tallora
