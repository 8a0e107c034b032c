#pragma once

#include "platform/grid/table_view.h"

class QLineEdit;

namespace tallora {

// A table that takes typing. One line editor stands open on the current cell, so an input method
// always has a place to write; Tab and Enter go from cell to cell, Up and Down from row to row.
// Typed text is pending until the cursor leaves the cell or accept_text() is called.
class EditableTable : public TableView {
    Q_OBJECT

public:
    EditableTable(const GridDefinition& definition, GridContext context, QWidget* parent = nullptr);
    ~EditableTable() override;

    void set_read_only(bool read_only);

    // Stores the entry highlighted in the open drop-down, or else the pending text. If that is
    // refused, says why, keeps the cursor on it and is false.
    bool accept_text();

    // Highlights the row and puts the cursor and the keyboard into its cell of that column.
    void go_to(int row, ColumnRef column);

    // Narrows the drop-down of the current cell to the entries that contain `part`, and opens it
    // if there are any. The keyboard stays in the cell.
    void filter_drop_down(const QString& part);

signals:
    // Each change of the text being typed.
    void ue_dwchaning(const QString& column, const QString& text);

private:
    bool may_leave_cell() override { return accept_text(); }
    void rows_changed(int row, int column) override;
    void load_list(int column) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool takes_typing(int section) const;
    QModelIndex edited_cell() const;
    void open_editor();
    void show_in_editor(const QString& text);
    std::optional<QString> store_pending();
    bool handle_key(const QKeyEvent& event);
    bool move_by_cell(int step);
    void open_drop_down();
    void place_drop_down();
    void close_drop_down();
    bool is_dropped() const { return drop_down_ && drop_down_->isVisible(); }

    QLineEdit* editor_;
    QAction* arrow_;
    TableView* drop_down_ = nullptr;
    int row_ = 0; // the editor's cell; row 0 while it is closed
    int column_ = 0;
    bool pending_ = false;
    bool read_only_ = false;
};

} // namespace tallora
