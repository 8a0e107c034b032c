#pragma once

#include "shell/filter_bar.h"
#include "shell/sheet.h"

namespace tallora {

// A register of master data: its list, the form for one record, and how both speak of it.
struct Register {
    const char* key; // of the list's tab
    const GridDefinition& list;
    const char* name_column;
    const char* search_label;
    const char* menu;
    void (*export_list)(const Grid&);

    const char* dialog;
    const char* dialog_title;
    const GridDefinition& form;
    const char* empty_name_message;
};

// The list of a register: searched by name, newest first. A subclass places `dw_1`.
class ListSheet : public u_sheet_ancestor_toolbar {
public:
    void ue_open() override { search(); }

    u_dw* const dw_1;

protected:
    explicit ListSheet(const Register& kind);

    // Opens the entry dialog on a record, or with 0 on a new one.
    virtual void open_record(qint64 id) = 0;

    // Throws Error, with the message that refuses the deletion, while documents still need the
    // record. Asked before the question, and again in the transaction that deletes it.
    virtual void require_unused(qint64 id) const = 0;

    RowCursor cursor_;

private:
    void search();
    void ue_edit(int row);
    void ue_delete();

    const Register& kind_;
    uo_xp_textbox* sle_name;
};

} // namespace tallora
