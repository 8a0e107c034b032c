/*
 * Draws one total per section, lined up with the table's columns. refresh() fetches the texts from
 * the grid, and paintEvent() places them by the column positions the view has at that moment, so
 * scrolling or resizing needs a repaint but no new sums.
 */
#include "platform/grid/totals_row.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace tallora {

TotalsRow::TotalsRow(const Grid& grid, const TableModel& model, QTableView* view)
    : QWidget(view), grid_(grid), model_(model), view_(view) {
    setObjectName("totals");
    // Holds because paintEvent() fills the whole strip first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
}

void TotalsRow::refresh() {
    texts_.clear();
    // Sections without a total get an entry too, so that a section can serve as the index into
    // texts_.
    for (int section = 0; section < model_.columnCount(); ++section)
        texts_ << grid_.total_text(model_.column_at(section));
    setAccessibleName(texts_.join(' ').simplified());
    update();
}

void TotalsRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawLine(0, 0, width(), 0);
    for (int section = 0; section < texts_.size(); ++section) {
        if (texts_[section].isEmpty())
            continue;
        const int column = model_.column_at(section);
        // The row number's section has no column, hence the test before column() is called. A text
        // without a sum is a label.
        const bool sum = column >= 0 && grid_.column(column).total.has_value();
        const QRect cell(view_->columnViewportPosition(section), 0, view_->columnWidth(section) - 1,
                         height());
        painter.setPen(sum ? QColor(Qt::red) : palette().windowText().color());
        painter.drawText(cell.adjusted(CellPainter::padding, 0, -CellPainter::padding, 0),
                         Qt::AlignVCenter |
                             (sum ? Qt::AlignRight : grid_.definition().total_label_alignment),
                         texts_[section]);
    }
}

} // namespace tallora
