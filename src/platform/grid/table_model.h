#pragma once

#include "platform/grid/grid.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace tallora {

// A grid as Qt's views see it. Its sections are the row number, where the grid has one, and the
// columns that show.
class TableModel final : public QAbstractTableModel {
public:
    static constexpr int row_number = -1;

    explicit TableModel(const Grid& grid);

    // Follows a change of the grid's rows or settings.
    void refresh();

    // Between a section and its column's index in the definition; -1 where there is none.
    int column_at(int section) const;
    int section_of(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Grid& grid_;
    std::vector<ColumnSetting> sections_;
};

// Paints a cell in a fraction of the style's time, and keeps a red row red under the highlight.
class CellPainter final : public QStyledItemDelegate {
public:
    static constexpr int padding = 5;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace tallora
