/*
 * Edits the categories in a grid beside their tree, with import and export. Typed rows stay in the
 * grid until ue_save, while the dialog for a single category writes at once; both then read grid
 * and tree anew. An import fills the grid without touching the database and sets import_pending_,
 * on which saving and deleting depend: the save then replaces the stored categories, and a
 * deletion only takes a row out of the grid. Reading the grid from the database clears the flag.
 */
#include "catalogue/w_product_sort.h"

#include "catalogue/w_product_sortadd.h"
#include "platform/core/error.h"
#include "schema/catalogue_grids.h"
#include "shell/exports.h"
#include "shell/globals.h"
#include "shell/loading.h"
#include "shell/messages.h"

namespace tallora {
namespace {

void require_unused(const QString& category) {
    // Products refer to their category by name, so the check is by name as well.
    if (sqlca.has_row("select 1 from product where p_sort = ?", {category}))
        throw StepError("该分类下有商品资料调不能删除", "");
}

} // namespace

w_product_sort::w_product_sort() : tv_2(new uo_treeview), dw_1(new u_dw("dw_1", d_sort)) {
    wf_add_toolbar_item("添加一级分类", "up.ico", [this] { add_under(top_level); });
    wf_add_toolbar_item("添加选中下级", "down.ico", [this] { ue_down(); });
    uo_toolbar->addSeparator();
    wf_add_toolbar_item("新增", "add.ico", [this] { ue_new(); });
    wf_add_toolbar_item("保存", "save.ico", [this] { ue_save(); });
    wf_add_toolbar_item("删除", "delete.ico", [this] { ue_delete(); });
    wf_add_toolbar_item("导入", "import.ico", [this] { ue_import(); });
    // Accepting the cell first brings text still being typed into the export.
    wf_add_toolbar_item("导出", "excel.ico", [this] {
        if (dw_1->accept_text())
            export_as_text(*dw_1);
    });
    add_close_item();
    body->addWidget(new uo_splitbar(Qt::Horizontal, tv_2, dw_1), 1);

    // A right click moves the highlight, so that a deletion afterwards applies to the row that was
    // clicked.
    connect(dw_1, &u_dw::rbuttondown, dw_1, &u_dw::highlight);
    read_grid();
}

void w_product_sort::read_grid() {
    // From here on the grid shows stored rows, and a flag left set would make the next save delete
    // the whole table first.
    import_pending_ = false;
    dw_1->retrieve();
    if (dw_1->current_row() == 0)
        dw_1->highlight(1);
}

void w_product_sort::read_all() {
    read_grid();
    tv_2->ue_gettree();
}

void w_product_sort::add_under(const QString& parent_name) {
    w_product_sortadd(parent_name).exec();
    read_all();
}

void w_product_sort::ue_down() {
    if (tv_2->chosen().isEmpty())
        return f_showinfo("请先在左边选中一个分类后再添加");
    add_under(tv_2->chosen());
}

void w_product_sort::ue_new() {
    if (dw_1->accept_text())
        dw_1->go_to(dw_1->rows.insert_rows(), "lvname");
}

void w_product_sort::ue_save() {
    const auto save = [this] {
        // Deleting the old categories and writing the imported ones share one transaction, so the
        // old ones are given up only when the new ones are in.
        Transaction transaction(sqlca);
        if (import_pending_)
            step("删除旧分类失败", [] { sqlca.execute("delete from Product_Sort"); });
        dw_1->rows.update(transaction);
        transaction.commit();
    };
    if (!dw_1->accept_text() || !attempt("保存失败", save))
        return;
    f_showinfo("保存成功");
    // Besides showing the stored state, this ends a pending import.
    read_all();
}

void w_product_sort::ue_delete() {
    const int row = dw_1->current_row();
    if (!dw_1->accept_text() || row == 0)
        return;
    const QString name = dw_1->rows.text(row, "lvname");
    // Asked before the confirmation, so the user need not confirm what would be refused. Rows of a
    // pending import skip it, as deleting one changes only the grid.
    if (!import_pending_ && !attempt("删除失败", [&] { require_unused(name); }))
        return;
    if (!f_showask("确定删除吗？"))
        return;
    if (import_pending_)
        return dw_1->rows.delete_row(row);

    // On a copy, so that after a failure the grid still has the row and all that was typed.
    RowStore rows = dw_1->rows.copy();
    rows.delete_row(row);
    const bool deleted = attempt("删除失败", [&] {
        Transaction transaction(sqlca);
        require_unused(name); // again, now that no other copy of the program can write
        rows.update(transaction);
        transaction.commit();
    });
    // After a failure nothing is read again, since that would discard what the copy was made to
    // keep.
    if (deleted)
        read_all();
}

void w_product_sort::ue_import() {
    dw_1->rows.reset();
    // The flag takes the result of the loading, so if no file was loaded the next save stays an
    // ordinary update.
    import_pending_ = load_workbook(dw_1->rows, "产品资料表.xls");
    dw_1->highlight(1);
}

} // namespace tallora
