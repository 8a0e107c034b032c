/*
 * Builds the toolbar, the search row and the grid of a register's page from its Register. The edit
 * button and a double-click both lead to ue_edit, which passes the row's id to the subclass's
 * open_record. Deletion asks the subclass's require_unused before and after the clerk confirms,
 * and reads the list anew only once the transaction is committed.
 */
#include "shell/list_sheet.h"

#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/w_dw_print_preview.h"

namespace tallora {

// `kind` is kept by reference, so it must outlive the sheet.
ListSheet::ListSheet(const Register& kind)
    : dw_1(new u_dw("dw_1", kind.list)), cursor_(dw_1, RowCursor::Click::leaves_cursor),
      kind_(kind) {
    wf_add_toolbar_item("添加", "add.ico", [this] { open_record(0); });
    wf_add_toolbar_item("修改", "edit.ico", [this] { ue_edit(dw_1->current_row()); });
    wf_add_toolbar_item("删除", "delete.ico", [this] { ue_delete(); });
    wf_add_toolbar_item("打印", "print.ico", [this] { w_dw_print_preview(*dw_1).exec(); });
    wf_add_toolbar_item("导出", "excel.ico", [this] { kind_.export_list(*dw_1); });
    add_close_item();

    auto* filters = new FilterBar([this] { search(); });
    sle_name = filters->add_box("st_1", kind.search_label, "sle_name");
    filters->add_buttons(dw_1);
    body->addWidget(filters);

    dw_1->offer_settings(kind.menu, true);
    connect(dw_1, &u_dw::doubleclicked, this, &ListSheet::ue_edit);
}

void ListSheet::search() {
    cursor_.search({name_conditions(kind_.name_column, *sle_name), "id desc"});
}

// An id that is no number converts to 0 and is stopped here, since open_record(0) would start a
// new record.
void ListSheet::ue_edit(int row) {
    if (const qint64 id = dw_1->rows.text(row, "id").toLongLong(); id > 0)
        open_record(id);
}

void ListSheet::ue_delete() {
    const int row = dw_1->current_row();
    if (row == 0)
        return;
    // Read once, so that both checks and the delete work on the same id.
    const qint64 id = dw_1->rows.text(row, "id").toLongLong();
    if (!attempt("删除失败", [&] { require_unused(id); }) ||
        !f_showask("确定删除【" + dw_1->rows.text(row, kind_.name_column) + "】吗？"))
        return;
    // A table name cannot be a bound parameter, so it is joined into the text; the id is bound.
    const QString sql = "delete from " + kind_.list.from + " where id = ?";
    const bool deleted = attempt("删除失败", [&] {
        Transaction transaction(sqlca);
        require_unused(id); // again, now that no other copy of the program can write
        sqlca.prepare(sql, {id}).execute_on_one_row();
        transaction.commit();
    });
    if (deleted)
        dw_1->retrieve();
}

} // namespace tallora
