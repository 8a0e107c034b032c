/*
 * Builds the report window for one side, purchases or sales, from a ReportKind, so that the two
 * public classes only choose which. The filter bar and the category tree lead to the same cursor
 * over the same grid. Each hands over its own conditions only: a category is not narrowed by what
 * stands in the boxes, nor a search by the category last chosen.
 */
#include "reports/report_sheet.h"

#include "catalogue/category_tree.h"
#include "documents/partner_filter.h"
#include "schema/document_grids.h"
#include "shell/exports.h"
#include "shell/w_dw_print_preview.h"

namespace tallora {

struct ReportKind {
    const Side& side;
    const GridDefinition& grid;
    const char* partner_label;
    const char* partner_box;
    const char* menu;
};

constexpr ReportKind purchase_report{purchases, d_buyinreport, "供应商：", "sle_supplier",
                                     "m_buyin_report"};
constexpr ReportKind sales_report{sales, d_salereport, "客户：", "sle_customer", "m_sale_report"};

w_buyinreport::w_buyinreport() : ReportSheet(purchase_report) {}

w_salereport::w_salereport() : ReportSheet(sales_report) {}

// Members are set up in the order the header declares them, and these lines depend on it: the
// boxes come from `filters_`, and the cursor takes `dw_1`. The callback uses `cursor_`, which is
// built last, so it must not run before the constructor is through.
ReportSheet::ReportSheet(const ReportKind& kind)
    : kind_(kind), filters_(new FilterBar([this] { search(); })),
      sle_partner(filters_->add_box("st_1", kind.partner_label, kind.partner_box)),
      sle_name(filters_->add_box("st_3", "商品名称：", "sle_name")),
      dw_1(new u_dw("dw_1", kind.grid)), cursor_(dw_1, RowCursor::Click::leaves_cursor) {
    wf_add_toolbar_item("打印", "print.ico", [this] { w_dw_print_preview(*dw_1).exec(); });
    wf_add_toolbar_item("导出", "excel.ico", [this] { n_cst_dw2excel::of_dw2excel(*dw_1); });
    filters_->add_dates();
    filters_->add_buttons(dw_1);
    body->addWidget(filters_);

    auto* tv_2 = new uo_treeview;
    tv_2->narrow(dw_1, [this](const QString& name) { show_category(name); });
    body->addWidget(new uo_splitbar(Qt::Horizontal, tv_2, dw_1, tree_share), 1);
    dw_1->offer_settings(kind.menu, false);
}

void ReportSheet::search() {
    // Without a value nothing is searched, and the grid is left as it was.
    auto conditions = header_conditions(kind_.side, *filters_, *sle_partner);
    if (!conditions)
        return;
    std::ranges::copy(name_conditions("p_name", *sle_name), std::back_inserter(*conditions));
    // Newest first, by the side's own date column: "in_date desc" for purchases, "out_date desc"
    // for sales.
    cursor_.search({*conditions, kind_.side.tables.date + " desc"});
}

// A line belongs to a category if any product of its name does, and counts once however many do.
void ReportSheet::show_category(const QString& name) {
    Condition condition = in_category(name);
    condition.sql = "p_name in (select p_name from product where " + condition.sql + ")";
    cursor_.search({{condition}});
}

} // namespace tallora
