/*
 * Shows a grid to a Qt table view and paints its cells. The model keeps its own list of sections,
 * taken from the grid's shown columns with the row numbers in front where the definition wants
 * them, and translates between sections and columns. Texts, colours and alignment are asked of the
 * grid each time, and the painter gets them through the model's roles. After the shown columns
 * change, refresh() must run before the sections fit again.
 */
#include "platform/grid/table_model.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace tallora {
namespace {

constexpr QColor ink(5, 5, 5);
constexpr QColor band(230, 251, 255);
constexpr QColor highlight(188, 216, 250);

} // namespace

TableModel::TableModel(const Grid& grid) : grid_(grid) {
    refresh();
}

// The list changes between the two reset calls, so that views drop the indexes they hold into the
// old sections.
void TableModel::refresh() {
    beginResetModel();
    sections_ = grid_.shown_columns();
    if (grid_.definition().row_numbers)
        sections_.insert(sections_.begin(), {.column = row_number});
    endResetModel();
}

int TableModel::column_at(int section) const {
    return section >= 0 && section < columnCount() ? sections_[section].column : -1;
}

// With row numbers in front, the first shown column is in section 1, not 0. A hidden column gives
// -1.
int TableModel::section_of(int column) const {
    const auto found = std::ranges::find(sections_, column, &ColumnSetting::column);
    return found == sections_.end() ? -1 : int(found - sections_.begin());
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.rows.row_count();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(sections_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    const GridDefinition& definition = grid_.definition();
    // Qt counts rows from 0, the grid from 1.
    const int row = index.row() + 1;
    const int column = column_at(index.column());
    const bool number = column == row_number;
    // The row numbers have no column in the definition, so they are ruled out before it is asked.
    const bool check_box = !number && grid_.column(column).edit == Edit::check_box;
    switch (role) {
    case Qt::DisplayRole:
        return number ? QString::number(row) : check_box ? "" : grid_.shown_text(row, column);
    case Qt::CheckStateRole:
        // An invalid answer tells the painter that the cell is not a check box.
        if (!check_box)
            return {};
        return grid_.rows.text(row, column) == "1" ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(number ? Qt::AlignCenter : grid_.alignment(column));
    case Qt::ForegroundRole:
        if (number && definition.blue_row_numbers)
            return QColor(Qt::blue);
        // A row number has no cell of its own and takes its colour from column 0 of its row.
        return grid_.is_red(row, number ? 0 : column) ? QColor(Qt::red) : ink;
    case Qt::BackgroundRole:
        return definition.banded && !number && row % 2 == 0 ? band : QColor(Qt::white);
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columnCount())
        return {};
    return sections_[section].caption;
}

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect,
                      selected ? highlight : index.data(Qt::BackgroundRole).value<QColor>());

    if (const QVariant check = index.data(Qt::CheckStateRole); check.isValid()) {
        QStyleOptionViewItem box = option;
        box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, {15, 15}, option.rect);
        // The state is set afresh, so the box does not take on the cell's selected or hover look.
        box.state = QStyle::State_Enabled;
        box.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        option.widget->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter);
        return;
    }

    QString text = index.data().toString();
    if (text.isEmpty())
        return;
    const QRect room = option.rect.adjusted(padding, 0, -padding, 0);
    // Measuring a text is costly, so it is skipped where the text is sure to fit if no character
    // is wider than the line is high. At height 16 in a room of 100, 6 characters count as 96 and
    // are drawn as they are; 7 count as 112 and are measured, which shortens them only if they are
    // really too wide.
    if (text.size() * option.fontMetrics.height() > room.width())
        text = option.fontMetrics.elidedText(text, Qt::ElideRight, room.width());
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(room, index.data(Qt::TextAlignmentRole).toInt() | Qt::TextSingleLine, text);
}

} // namespace tallora
