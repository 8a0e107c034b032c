/*
 * Lists the products beside their category tree and edits one product in a dialog. Both windows
 * take their grids, titles and messages from the one `products` description. The sheet opens the
 * dialog for a record and refuses to delete a product that a draft still names; the dialog keeps
 * the stock value in step with quantity and cost, and carries a changed name over to the drafts.
 */
#include "catalogue/w_product.h"

#include "catalogue/category_tree.h"
#include "ledger/references.h"
#include "ledger/stock.h"
#include "platform/core/error.h"
#include "platform/core/mask.h"
#include "schema/catalogue_grids.h"
#include "shell/exports.h"
#include "shell/globals.h"

namespace tallora {

// The extern declaration in the header gives this constant external linkage, so other files can
// use it too.
constexpr Register products{
    .key = "商品及库存管理",
    .list = d_product,
    .name_column = "p_name",
    .search_label = "商品名称：",
    .menu = "m_product",
    .export_list = n_cst_dw2excel::of_dw2excel,
    .dialog = "w_productadd",
    .dialog_title = "商品信息",
    .form = d_productadd,
    .empty_name_message = "商品名称不能为空",
};

w_product::w_product() : ListSheet(products) {
    auto* tv_2 = new uo_treeview;
    // A choice in the tree replaces the whole search with this one condition.
    tv_2->narrow(dw_1, [this](const QString& name) { cursor_.search({{in_category(name)}}); });
    body->addWidget(new uo_splitbar(Qt::Horizontal, tv_2, dw_1, tree_share), 1);
}

void w_product::open_record(qint64 id) {
    w_productadd(id).exec();
}

// Approved documents keep the name without the product; a document still to be approved needs it.
void w_product::require_unused(qint64 id) const {
    if (const QString number = draft_naming_product(sqlca, id); !number.isEmpty())
        throw StepError("该商品在未审核的单据中不能删除", "单据【" + number + "】");
}

w_productadd::w_productadd(qint64 id) : EntryDialog(products) {
    // Setting p_total is no reason to compute again, as only the two factors are tested here.
    dw_1->itemchanged = [this](int, const QString& column) {
        if (column == "p_qty" || column == "p_price")
            recompute_value();
    };
    show_record(id);
}

std::optional<QString> w_productadd::complete() {
    // A new product is passed over, since no draft can refer to it yet. The drafts are found by id
    // and are given the name now in the form.
    if (!is_new())
        rename_on_drafts(sqlca, dw_1->rows.text(1, "id").toLongLong(),
                         dw_1->rows.text(1, "p_name"));
    return std::nullopt;
}

void w_productadd::recompute_value() {
    RowStore& rows = dw_1->rows;
    rows.set(1, "p_total",
             stock_value(rows.amount(1, "p_qty"), rows.amount(1, "p_price"),
                         Mask(gs_pricenum).places()));
}

} // namespace tallora
