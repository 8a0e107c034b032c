/*
 * Lets the user type into a grid through a single line editor that is moved over the current cell.
 * row_ and column_ say which cell it covers, with row_ 0 for none, and pending_ that its text has
 * not been stored yet. Keys, focus loss and a click in the drop-down lead to store_pending(),
 * which hands the text to enter(). A move of the current cell first stores the old cell's text and
 * only then calls open_editor() for the new one, so refused text keeps the cursor where it is.
 */
#include "platform/grid/editable_table.h"

#include "platform/grid/focus_loss.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace tallora {
namespace {

constexpr int drop_down_rows = 6;

QIcon arrow_picture(const QWidget& table) {
    // Made in device pixels, 32 by 32 at a ratio of 2, while the ratio set below lets the painter
    // go on counting in units of 16.
    QPixmap picture(QSize(16, 16) * table.devicePixelRatio());
    picture.setDevicePixelRatio(table.devicePixelRatio());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    painter.drawPolygon(QPolygon({{4, 6}, {12, 6}, {8, 11}}));
    painter.end();
    return picture;
}

} // namespace

EditableTable::EditableTable(const GridDefinition& definition, GridContext context, QWidget* parent)
    : TableView(definition, std::move(context), parent), editor_(new QLineEdit(viewport())),
      arrow_(editor_->addAction(arrow_picture(*this), QLineEdit::TrailingPosition)) {
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
        pending_ = true;
        scrollTo(edited_cell());
        emit ue_dwchaning(column(column_).name, text);
    });
    connect(arrow_, &QAction::triggered, this, &EditableTable::open_drop_down);
}

// The editor loses the focus as it goes, which must not reach a table that is half gone.
EditableTable::~EditableTable() {
    editor_->removeEventFilter(this);
}

void EditableTable::set_read_only(bool read_only) {
    read_only_ = read_only;
    // open_editor() drops text that is not stored, so a caller that wants to keep it calls
    // accept_text() first.
    open_editor();
}

bool EditableTable::accept_text() {
    // Text still being composed in an input method is not part of text() until it is committed.
    if (editor_->hasFocus())
        QGuiApplication::inputMethod()->commit();
    const std::optional<QString> refusal = store_pending();
    if (refusal) {
        report_refusal(column_, *refusal);
        editor_->setFocus();
        editor_->selectAll();
    }
    return !refusal;
}

// Neither reports a refusal nor moves the focus, which lets the focus handler use it as well as
// accept_text().
std::optional<QString> EditableTable::store_pending() {
    // An entry chosen in the open drop-down replaces what was typed. show_in_editor() is silent,
    // so pending_ is raised by hand.
    if (is_dropped() && drop_down_->current_row() > 0) {
        const QString& stored = column(column_).list.stored_column;
        show_in_editor(drop_down_->rows.text(drop_down_->current_row(), stored));
        pending_ = true;
    }
    close_drop_down();
    // Lowered before enter() runs, so that a call that comes back here meanwhile finds nothing to
    // store. A refusal raises it again below, and the typed text stays for correction.
    if (!std::exchange(pending_, false))
        return std::nullopt;
    const QString typed = editor_->text();
    const std::optional<QString> refusal = enter(row_, column_, typed);
    show_in_editor(refusal ? typed : edit_text(row_, column_));
    pending_ = refusal.has_value();
    return refusal;
}

void EditableTable::go_to(int row, ColumnRef column) {
    // A section below 0 becomes 0, the row number, from which open_editor() looks for the first
    // cell that takes typing.
    set_current(row, std::max(model_.section_of(rows.index_of(column)), 0));
    setFocus();
}

bool EditableTable::takes_typing(int section) const {
    const int index = model_.column_at(section);
    return !read_only_ && index >= 0 && column(index).edit == Edit::text;
}

QModelIndex EditableTable::edited_cell() const {
    return model_.index(row_ - 1, model_.section_of(column_));
}

// On the current cell if that takes typing. The row number stands for the row's first such cell.
void EditableTable::open_editor() {
    int section = currentIndex().column();
    if (section == 0)
        while (section < model_.columnCount() && !takes_typing(section))
            ++section;
    const bool had_focus = hasFocus();
    pending_ = false;
    row_ = takes_typing(section) ? current_row() : 0;
    close_drop_down();

    if (row_ > 0) {
        column_ = model_.column_at(section);
        editor_->setObjectName(column(column_).name);
        editor_->setAlignment(alignment(column_));
        show_in_editor(edit_text(row_, column_));
        editor_->selectAll();
        arrow_->setVisible(column(column_).list.definition);
        updateEditorGeometries();
        editor_->show();
    }
    setFocusProxy(row_ > 0 ? editor_ : nullptr);
    if (had_focus)
        setFocus();
    // Hidden only after the focus has gone back to the table: Qt would pass the focus of a hidden
    // widget to the next one.
    editor_->setVisible(row_ > 0);
}

void EditableTable::show_in_editor(const QString& text) {
    const QSignalBlocker not_typed(editor_);
    editor_->setText(text);
}

void EditableTable::rows_changed(int row, int column) {
    // Comes before the base class: if the current cell moved in there, currentChanged() would
    // store the old text in rows that may have been replaced.
    if (row == 0)
        pending_ = false;
    TableView::rows_changed(row, column);
    if (row == 0) {
        open_editor();
    } else if (row == row_ && column == column_) {
        show_in_editor(edit_text(row, column));
        editor_->selectAll();
    }
}

void EditableTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    const QModelIndex edited = edited_cell();
    // Reached when the call below puts the cursor back: cell A holds refused text and B is
    // clicked, accept_text() fails, set_current() returns to A, and this stops a second report and
    // keeps the text.
    if (pending_ && current == edited)
        return;
    if (!accept_text())
        return set_current(edited.row() + 1, edited.column());
    TableView::currentChanged(current, previous);
    open_editor();
}

void EditableTable::updateEditorGeometries() {
    editor_->setGeometry(visualRect(edited_cell()));
}

void EditableTable::scrollContentsBy(int dx, int dy) {
    TableView::scrollContentsBy(dx, dy);
    updateEditorGeometries();
    // A child of the table and not of the viewport, the drop-down does not move with the cells, so
    // it closes.
    close_drop_down();
}

void EditableTable::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (row_ > 0)
        QAbstractScrollArea::keyPressEvent(event); // what the editor had no use for: paging
    else if (!enter || !move_by_cell(1))
        TableView::keyPressEvent(event);
}

// From a cell that takes no typing, Tab goes to the next that does.
bool EditableTable::focusNextPrevChild(bool next) {
    return (row_ == 0 && hasFocus() && move_by_cell(next ? 1 : -1)) ||
           TableView::focusNextPrevChild(next);
}

bool EditableTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_)
        return TableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return handle_key(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && accept_text())
            emit doubleclicked(row_);
        return true;
    case QEvent::ContextMenu:
        raise_rbuttondown(*static_cast<QContextMenuEvent*>(event));
        return true;
    case QEvent::FocusOut:
        on_focus_lost(this, *static_cast<QFocusEvent*>(event), [this] { return store_pending(); });
        return false;
    default:
        return false;
    }
}

bool EditableTable::handle_key(const QKeyEvent& event) {
    const bool dropped = is_dropped();
    switch (event.key()) {
    case Qt::Key_F2: // the keyboard's double click
        if (accept_text())
            emit doubleclicked(row_);
        return true;
    case Qt::Key_F4:
        open_drop_down();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event.key() == Qt::Key_Up ? -1 : 1;
        TableView* table = dropped ? drop_down_ : this;
        if (event.modifiers() & Qt::AltModifier)
            open_drop_down();
        else if (table->rows.holds(table->current_row() + step) && (dropped || accept_text()))
            table->highlight(table->current_row() + step);
        return true;
    }
    case Qt::Key_Escape:
        // Escape works in steps: it closes the drop-down, then puts the stored value back, and
        // with nothing left to undo leaves the key to others.
        if (!dropped && !pending_)
            return false;
        dropped ? close_drop_down() : open_editor();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (event.modifiers() & Qt::ControlModifier)
            return false;
        if (!accept_text() || move_by_cell(event.key() == Qt::Key_Backtab ? -1 : 1))
            return true;
        // Past the first or last cell, Tab goes on to the next control and Enter stays.
        return event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab;
    }
    default:
        return false;
    }
}

bool EditableTable::move_by_cell(int step) {
    const int sections = model_.columnCount();
    const QModelIndex from = row_ > 0 ? edited_cell() : currentIndex();
    // Cells are numbered row by row: with 5 sections, section 4 of model row 1 is cell 9, and one
    // step on is cell 10, section 0 of model row 2. One row's worth of steps meets each section
    // once, and as takes_typing() depends on the section alone, going further would find nothing
    // new.
    for (int distance = 1; from.isValid() && distance <= sections; ++distance) {
        const int cell = from.row() * sections + from.column() + step * distance;
        // Below 0 is tested first, since -1 / 5 is 0 in C++ and would pass for the first row.
        if (cell >= 0 && rows.holds(cell / sections + 1) && takes_typing(cell % sections)) {
            set_current(cell / sections + 1, cell % sections);
            return true;
        }
    }
    return false;
}

void EditableTable::load_list(int index) {
    if (column(index).edit != Edit::text)
        return Grid::load_list(index);
    const GridDefinition& entries = *column(index).list.definition;
    if (!drop_down_) {
        drop_down_ = new TableView(entries, context_, this);
        drop_down_->setObjectName(entries.name);
        // A click that took the focus from the editor could run store_pending() and close the list
        // before the click had chosen a row.
        drop_down_->setFocusPolicy(Qt::NoFocus);
        drop_down_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        drop_down_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        drop_down_->hide();
        connect(drop_down_, &TableView::row_clicked, this, &EditableTable::accept_text);
    }
    drop_down_->rows.retrieve(context_.database);
}

void EditableTable::filter_drop_down(const QString& part) {
    if (!drop_down_)
        return;
    // Nothing is chosen until the user says so: Enter keeps a name that is not in the list.
    drop_down_->setCurrentIndex({});
    drop_down_->scrollToTop();
    drop_down_->rows.filter(column(column_).list.shown_column, part);
    if (is_dropped())
        place_drop_down(); // its columns may have widened to the rows that it shows now
    else if (drop_down_->rows.row_count() > 0)
        open_drop_down();
}

void EditableTable::open_drop_down() {
    if (!drop_down_ || !column(column_).list.definition || is_dropped())
        return;
    // Scrolling moves the editor, whose place place_drop_down() goes by, so it comes first.
    scrollTo(edited_cell());
    place_drop_down();
    drop_down_->setCurrentIndex({});
    drop_down_->raise();
    drop_down_->show();
}

// Under the edited cell, or above it where there is no room below, as wide as its columns.
void EditableTable::place_drop_down() {
    const int frame = 2 * drop_down_->frameWidth();
    const QHeaderView* captions = drop_down_->horizontalHeader();
    QRect list(0, 0, captions->length() + verticalScrollBar()->sizeHint().width() + frame,
               captions->sizeHint().height() + drop_down_rows * rowHeight(0) + frame);
    const QRect cell = editor_->geometry().translated(viewport()->pos());
    // At a table height of 300, a list of 150 and a cell from 180 to 200, 200 + 150 passes 300 and
    // 180 exceeds 150, so the list goes above, its top at 30. Where neither side has room, it goes
    // below.
    const bool above = cell.bottom() + list.height() > height() && cell.top() > list.height();
    list.moveTo(std::max(0, std::min(cell.left(), width() - list.width())),
                above ? cell.top() - list.height() : cell.bottom() + 1);
    drop_down_->setGeometry(list);
}

void EditableTable::close_drop_down() {
    if (drop_down_)
        drop_down_->hide();
}

} // namespace tallora
