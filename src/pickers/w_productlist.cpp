/*
 * Fills the lines of an open document with products picked from a list that can be narrowed by
 * name or by category. A double click puts one product, the button each ticked one. Both go
 * through put(), which prices the product, writes it to line li_row1 and moves on to the next
 * line. Products that the document already holds are passed over with a message.
 */
#include "pickers/w_productlist.h"

#include "catalogue/category_tree.h"
#include "platform/core/error.h"
#include "schema/catalogue_grids.h"
#include "shell/messages.h"
#include "shell/w_main.h"

namespace tallora {

w_productlist::w_productlist(const str_product& ls_product)
    : Picker({"w_productlist", "选择商品", d_productselect, "p_name", "商品名称：", "cb_a",
              "选择返回(&S)"}),
      document_(*g_window_mdi->u_tabstrip->of_find_item<DocumentLines>(ls_product.key)),
      li_row1(ls_product.li_row) {
    auto* tv_2 = new uo_treeview;
    tv_2->narrow(dw_1, [this](const QString& name) { cursor_.search({{in_category(name)}}); });
    body->addWidget(new uo_splitbar(Qt::Horizontal, tv_2, dw_1));
    fit_to_screen({1140, 580});
    search();
}

void w_productlist::choose(int row) {
    if (document_.holds_product(dw_1->rows.text(row, "p_name")))
        f_showinfo("该商品已添加过，请选择其它！");
    else if (put(row))
        accept();
}

void w_productlist::button_pressed() {
    RowStore& rows = dw_1->rows;
    // An empty list leaves the dialog open, whereas a list with nothing ticked runs through the
    // loop and closes it.
    if (rows.row_count() == 0)
        return;
    for (int row = 1; row <= rows.row_count(); ++row) {
        if (rows.text(row, "p_check") != "1")
            continue;
        if (const QString name = rows.text(row, "p_name"); document_.holds_product(name))
            f_showinfo("编号为【" + name + "】的商品已添加过，本次略过！");
        else if (!put(row))
            return;
        // Only what is still to do stays ticked, should a later product fail.
        rows.set(row, "p_check", "0");
    }
    accept();
}

bool w_productlist::put(int row) {
    const RowStore& rows = dw_1->rows;
    return attempt(read_failure, [&] {
        const QString name = rows.text(row, "p_name");
        // The price comes first: if this throws, li_row1 has not moved and the next try fills the
        // same line.
        const Amount price = document_.pricing().of_picked(name, {rows.amount(row, "p_inprice"),
                                                                  rows.amount(row, "p_outprice"),
                                                                  rows.amount(row, "p_vipprice")});
        document_.put_product(li_row1++, {name, rows.get(row, "p_int"), price});
    });
}

} // namespace tallora
