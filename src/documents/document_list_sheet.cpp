/*
 * Lists the documents of one side, with the lines of the highlighted one in a grid below. A search
 * replaces the upper grid's query; each change of its current row leads to show_lines, which fills
 * the lower grid. Adding and changing happen in the side's entry sheet, which is opened or brought
 * forward from here, while deletion is done directly. DocumentKind supplies the tables, captions
 * and menus, so the code itself is the same for both sides.
 */
#include "documents/document_list_sheet.h"

#include "documents/partner_filter.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "shell/exports.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/w_dw_print_preview.h"
#include "shell/w_main.h"

namespace tallora {

// The members are initialised in the order of their declaration: the filter bar must exist before
// the name box is added to it, and the upper grid before the cursor that works on it.
DocumentListSheet::DocumentListSheet(const DocumentKind& kind)
    : kind_(kind), filters_(new FilterBar([this] { search(); })),
      sle_name(filters_->add_box("st_1", kind.list_label, "sle_name")),
      dw_1(new u_dw("dw_1", kind.list)), dw_2(new u_dw("dw_2", kind.lines)),
      cursor_(dw_1, RowCursor::Click::moves_cursor) {
    wf_add_toolbar_item("添加", "add.ico", [this] { EntrySheet::open(kind_).ue_new(); });
    wf_add_toolbar_item("修改", "edit.ico", [this] { ue_edit(); });
    wf_add_toolbar_item("删除", "delete.ico", [this] { ue_delete(); });
    add_close_item();
    filters_->add_dates();
    filters_->add_buttons(dw_1);
    body->addWidget(filters_);
    body->addWidget(new uo_splitbar(Qt::Vertical, dw_1, dw_2), 1);

    // Shared by double click and Enter; the toolbar's edit command differs only in how it reports
    // a missing document.
    const auto open = [this](int row) {
        open_document(row, [] { f_showinfo("该单据不存在，请重新刷新数据"); });
    };
    dw_1->offer_settings(kind.list_menu, false);
    connect(dw_1, &u_dw::current_row_changed, this, &DocumentListSheet::show_lines);
    connect(dw_1, &u_dw::doubleclicked, this, open);
    connect(dw_1, &u_dw::ue_key, this, [this, open](int key) {
        if (key == Qt::Key_Return)
            open(dw_1->current_row());
    });
    dw_2->set_read_only(true);
    connect(dw_2, &u_dw::rbuttondown, this, [this](int row) {
        // Row 0 is a click beside the lines, which is passed on only for a kind that asks for it.
        if (row > 0 || kind_.beside_lines_highlights_all)
            dw_2->highlight(row);
    });
}

void DocumentListSheet::search() {
    // Without conditions no search is made and the list stays as it is. The order is by document
    // number, highest first.
    if (const auto conditions = header_conditions(kind_.side, *filters_, *sle_name))
        cursor_.search({*conditions, kind_.side.tables.id + " desc"});
}

void DocumentListSheet::show_lines(int row) {
    cursor_.recount();
    // With no current row the lower grid is emptied, lest it keep the lines of a document no
    // longer highlighted.
    if (row == 0)
        dw_2->rows.reset();
    else
        dw_2->retrieve({number_at(row)});
}

void DocumentListSheet::open_document(int row, const Handler& report_missing) {
    const QString number = number_at(row);
    // Two outcomes are kept apart: attempt() is false when the look-up failed and has been
    // reported, while `exists` is false when the look-up worked and the document is gone.
    bool exists = false;
    if (trim(number).isEmpty() ||
        !attempt(read_failure, [&] { exists = document_exists(sqlca, kind_.side, number); }))
        return;
    if (exists)
        return EntrySheet::open(kind_).load(number);
    report_missing();
    // The list was out of date, so it is read again and the missing document drops out.
    dw_1->retrieve();
}

void DocumentListSheet::ue_edit() {
    if (dw_1->rows.row_count() == 0)
        return f_showinfo("没有数据，请先查询");
    open_document(dw_1->current_row(), [] { f_showerror("该单据不存在"); });
}

void DocumentListSheet::ue_delete() {
    const int row = dw_1->current_row();
    if (row == 0)
        return;
    // The flag is the one read with the list, which spares the user a confirmation for a document
    // already shown as approved.
    if (dw_1->rows.text(row, kind_.side.tables.flag) == "1")
        return f_showwarn("该单据已审核，不能删除！");
    const QString number = number_at(row);
    // The deletion is tried only after a yes, and the list is read again only if it succeeded.
    if (f_showask("确定删除【" + number + "】吗？") &&
        attempt("删除失败", [&] { delete_document(sqlca, kind_.side, number); }))
        dw_1->retrieve();
}

void DocumentListSheet::ue_print() {
    w_dw_print_preview(*dw_1).exec();
}

void DocumentListSheet::ue_export() {
    export_as_text(*dw_1);
}

} // namespace tallora
