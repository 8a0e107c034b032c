#pragma once

#include "platform/grid/table_model.h"

#include <QTableView>

namespace tallora {

// The strip at the foot of a table that shows each total under its column.
class TotalsRow final : public QWidget {
public:
    TotalsRow(const Grid& grid, const TableModel& model, QTableView* view);

    // Sums again.
    void refresh();
    const QString& text(int section) const { return texts_[section]; }

private:
    void paintEvent(QPaintEvent* event) override;

    const Grid& grid_;
    const TableModel& model_;
    QTableView* view_;
    QStringList texts_; // by section
};

} // namespace tallora
