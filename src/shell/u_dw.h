#pragma once

#include "platform/grid/editable_table.h"
#include "platform/grid/form_view.h"

namespace tallora {

// The grids of every window: bound to `sqlca`, the masks of the settings and the error message.

class u_dw : public EditableTable {
public:
    u_dw(const QString& name, const GridDefinition& definition);

    // Gives the grid a pop-up menu whose one item is "表格设置". The row under the pointer is
    // highlighted first; beside the rows, all of them are if `beside_rows_highlights_all`.
    void offer_settings(const QString& menu_name, bool beside_rows_highlights_all);
};

class u_dw_free : public FormView {
public:
    u_dw_free(const QString& name, const GridDefinition& definition);
};

// Runs a list's searches, and moves its highlight with Up and Down within the last one's rows.
class RowCursor {
public:
    // Whether the keys go on from a row that the user clicked, or from where they left off.
    enum class Click { moves_cursor, leaves_cursor };

    RowCursor(u_dw* grid, Click click);

    // Highlights the first row found and gives the grid the keyboard.
    void search(const Query& query);

    // Takes the rows that the grid now holds as those of the last search.
    void recount();

private:
    void ue_key(int key);

    u_dw* grid_;
    int li_currow = 0;
    int li_rowcount = 0;
};

} // namespace tallora
