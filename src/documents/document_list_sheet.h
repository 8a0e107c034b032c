#pragma once

#include "documents/entry_sheet.h"
#include "shell/filter_bar.h"

namespace tallora {

// Finds a side's documents by partner and date. The lower grid always shows the lines of the
// highlighted one.
class DocumentListSheet : public u_sheet_ancestor_toolbar {
    Q_OBJECT

public slots:
    // On no toolbar or menu; for whoever raises them by name.
    void ue_print();
    void ue_export();

protected:
    explicit DocumentListSheet(const DocumentKind& kind);

private:
    void ue_open() override { sle_name->setFocus(); }
    void search();
    void show_lines(int row);
    void open_document(int row, const Handler& report_missing);
    void ue_edit();
    void ue_delete();
    QString number_at(int row) const { return dw_1->rows.text(row, kind_.side.tables.id); }

    const DocumentKind& kind_;
    FilterBar* const filters_;
    uo_xp_textbox* const sle_name;
    u_dw* const dw_1;
    u_dw* const dw_2;
    RowCursor cursor_;
};

} // namespace tallora
