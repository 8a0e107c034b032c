#include "shell/entry_dialog.h"

#include "platform/core/error.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/w_main.h"

namespace tallora {

EntryDialog::EntryDialog(const Register& kind)
    : w_windows_ancestor(kind.dialog, kind.dialog_title), dw_1(new u_dw_free("dw_1", kind.form)),
      kind_(kind) {
    body->addWidget(dw_1);
    body->addStretch();
    add_button("cb_3", "保存新增(&R)", "saveadd.ico", [this] {
        if (save())
            show_record(0);
    });
    add_button("cb_1", "保存关闭(&Q)", "save.ico", [this] {
        if (save())
            accept();
    });
    add_close_button("cb_2");
    dw_1->load_lists();
}

void EntryDialog::show_record(qint64 id) {
    if (id > 0) {
        dw_1->retrieve({id});
    } else {
        dw_1->rows.reset();
        dw_1->rows.insert_rows();
        record_started();
    }
    dw_1->go_to(kind_.name_column);
}

bool EntryDialog::save() {
    RowStore& rows = dw_1->rows;
    if (!dw_1->accept_text())
        return false;
    if (rows.holds(1) && rows.text(1, kind_.name_column).isEmpty()) {
        f_showinfo(kind_.empty_name_message);
        return false;
    }

    std::optional<QString> refusal;
    const bool done = attempt("保存失败", [&] {
        if (!rows.holds(1))
            throw Error("记录已不存在");
        Transaction transaction(sqlca);
        if ((refusal = complete()))
            return;
        rows.touch(1);
        rows.update(transaction);
        transaction.commit();
    });
    if (refusal) {
        f_showinfo(*refusal);
        dw_1->go_to(kind_.name_column);
    }
    if (!done || refusal)
        return false;
    if (auto* list = g_window_mdi->u_tabstrip->of_find_item<ListSheet>(kind_.key)) {
        // A new record moves the others down, from under the highlight.
        list->dw_1->retrieve();
        if (const int row = list->dw_1->rows.find("id", rows.get(1, "id")))
            list->dw_1->highlight(row);
    }
    return true;
}

} // namespace tallora
