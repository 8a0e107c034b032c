/*
 * Edits the units of measure in a single grid. Rows are added and changed in the grid alone until
 * save or delete_unit sends them to the database through write.
 */
#include "catalogue/w_pds_int.h"

#include "schema/catalogue_grids.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QHeaderView>

namespace tallora {

w_pds_int::w_pds_int()
    : w_windows_ancestor("w_pds_int", "计量单位设置"), dw_1(new u_dw("dw_1", d_pds_int)) {
    dw_1->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(dw_1);
    add_button("cb_3", "新增(&A)", "add.ico", [this] { add_unit(); });
    add_button("cb_4", "删除(&D)", "delete.ico", [this] { delete_unit(); });
    add_button("cb_1", "保存(&S)", "save.ico", [this] { save(); });
    add_close_button("cb_2", "退出(&E)");
    resize(400, 420);
    dw_1->retrieve();
    dw_1->highlight(1);
}

void w_pds_int::add_unit() {
    // A cell still being typed in must be accepted first; if its text is refused, no row is added.
    if (dw_1->accept_text())
        dw_1->go_to(dw_1->rows.insert_rows(), "pname");
}

void w_pds_int::delete_unit() {
    if (!dw_1->accept_text() || !f_showask("确定删除吗？"))
        return;
    // The row leaves the grid first, and write then sends the grid's pending changes, so edits to
    // other units are stored along with the deletion.
    dw_1->rows.delete_row(dw_1->current_row());
    if (write("删除失败"))
        dw_1->retrieve();
}

void w_pds_int::save() {
    if (dw_1->accept_text() && write("保存失败"))
        f_showinfo("保存成功");
}

bool w_pds_int::write(const QString& failure) {
    // The commit is reached only if the update has not thrown; attempt reports a failure under the
    // caller's heading.
    return attempt(failure, [this] {
        Transaction transaction(sqlca);
        dw_1->rows.update(transaction);
        transaction.commit();
    });
}

} // namespace tallora
