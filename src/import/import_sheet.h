#pragma once

#include "shell/sheet.h"
#include "shell/u_dw.h"

namespace tallora {

struct ImportKind {
    const char* name;
    const char* key;
    const char* picture_name;
    const GridDefinition& grid;
    const GridDefinition& stored_names;
    const char* menu;
    const char* empty_name_title;
    // Makes a loaded row what the table keeps, as its entry form would.
    void (*as_stored)(RowStore& rows, int row);
    // Why a loaded row cannot be kept, or ""; none where every row can.
    QString (*refusal)(const RowStore& rows, int row) = nullptr;
};

// Products, customers and suppliers.
extern const std::array<ImportKind, 3> import_kinds;

// Rows are loaded from files, checked, and saved into one table. "保存" is on only while every row
// has passed the last check. After a save, rows loaded can no longer be checked or saved: that
// takes the import opened anew.
class ImportSheet final : public u_sheet_ancestor_toolbar {
public:
    explicit ImportSheet(const ImportKind& kind);

private:
    void set_checked(bool passed);
    void ue_importexcel();
    void ue_importtxt();
    void ue_check();
    bool passes_check();
    void ue_save();
    void write_rows();
    void wf_delrow();
    bool has_rows() const;

    const ImportKind& kind_;
    u_dw* const dw_1;
    QActionGroup* const status_;
};

} // namespace tallora
