#pragma once

#include "platform/grid/table_model.h"

#include <QTableView>

namespace tallora {

// The strip at the foot of a table that shows each total under its column.
class TotalsRow final : public QWidget {
public:
    TotalsRow(const Grid& grid, const TableModel& model, QTableView* view);

    // Sums again, and widens each column that its total does not fit.
    void refresh();

private:
    void paintEvent(QPaintEvent* event) override;

    const Grid& grid_;
    const TableModel& model_;
    QTableView* view_;
    QStringList texts_; // by section
};

} // namespace tallora
