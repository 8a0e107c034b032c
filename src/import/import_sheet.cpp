#include "import/import_sheet.h"

#include "import/name_check.h"
#include "ledger/stock.h"
#include "platform/core/error.h"
#include "platform/core/mask.h"
#include "schema/catalogue_grids.h"
#include "schema/partner_grids.h"
#include "shell/exports.h"
#include "shell/globals.h"
#include "shell/loading.h"
#include "shell/messages.h"

#include <QActionGroup>

namespace tallora {

namespace {

// A product's figure as its form stores it, so that it shows what it holds: its stock to the places
// of quantities, its prices and stock value to those of money. The cost keeps its places, as an
// average cost does.
Amount stored_figure(const RowStore& rows, int row, const char* column) {
    const Amount figure = rows.amount(row, column);
    if (!figure || QByteArrayView(column) == "p_price")
        return figure;
    return figure->rounded(
        Mask(QByteArrayView(column) == "p_qty" ? gs_qtynum : gs_pricenum).places());
}

// Where the row gives no stock value, it is the stock at its cost.
void store_product_as_shown(RowStore& rows, int row) {
    for (const char* column : {"p_inprice", "p_outprice", "p_vipprice", "p_qty", "p_total"})
        rows.set(row, column, stored_figure(rows, row, column));
    if (!rows.amount(row, "p_total"))
        rows.set(row, "p_total",
                 stock_value(rows.amount(row, "p_qty"), rows.amount(row, "p_price"),
                             Mask(gs_pricenum).places()));
}

// A stock value is held by stock on its side of zero: one beside no stock, or beside stock on the
// other side, would cost no sale anything and be averaged into the cost of the next receipt.
QString value_that_no_stock_holds(const RowStore& rows, int row) {
    const Amount value = stored_figure(rows, row, "p_total");
    if (!value || *value == 0)
        return {};
    const Decimal qty = stored_figure(rows, row, "p_qty").value_or(0);
    if (qty == 0)
        return "没有库存数量，总金额却不是0";
    if ((qty > 0) != (*value > 0))
        return "总金额与库存数量一正一负";
    return {};
}

// A partner's balance starts at its opening balance.
void store_partner_as_entered(RowStore& rows, int row) {
    rows.set(row, "endmoney", rows.get(row, "startmoney"));
}

} // namespace

constexpr std::array<ImportKind, 3> import_kinds{{
    {"w_import_product", "商品资料", "system_res.dll:189", d_import_product, d_importproductid,
     "m_importproduct", "编号不能为空", store_product_as_shown, value_that_no_stock_holds},
    {"w_import_customer", "客户资料", "system_res.dll:329", d_import_customer, d_importcusid,
     "m_importcustomer", "客户名称不能为空", store_partner_as_entered},
    {"w_import_supplier", "供应商资料", "system_res.dll:255", d_import_supplier, d_importsupid,
     "m_importsupplier", "会员卡号不能为空", store_partner_as_entered},
}};

namespace {

constexpr auto hint =
    "操作方法：按商品导入资料模板编辑好导入后，再执行检查，当重复数量大于0则不能保存，"
    "重复的记录编号会以红色显示，可以手动修改!";

// The first row that cannot be stored as it stands, and why.
struct Refusal {
    int row = 0; // or 0
    QString reason;
};

Refusal first_refusal(const ImportKind& kind, const RowStore& rows) {
    if (!kind.refusal)
        return {};
    for (int row = 1; row <= rows.row_count(); ++row)
        if (const QString why = kind.refusal(rows, row); !why.isEmpty())
            return {row, QString("第【%1】行【%2】：%3").arg(row).arg(rows.text(row, 0), why)};
    return {};
}

NameMatches match_with_stored(const ImportKind& kind, const RowStore& rows) {
    RowStore stored(kind.stored_names);
    stored.retrieve(sqlca);
    return match_names(rows, stored);
}

} // namespace

ImportSheet::ImportSheet(const ImportKind& kind)
    : kind_(kind), dw_1(new u_dw("dw_1", kind.grid)), status_(new QActionGroup(this)) {
    setObjectName(kind.name);
    wf_add_toolbar_item("EXCEL导入", "excel.ico", [this] { ue_importexcel(); });
    wf_add_toolbar_item("TXT导入", "txt.ico", [this] { ue_importtxt(); });
    uo_toolbar->addSeparator();
    wf_add_toolbar_item("检查数据", "check.ico", [this] { ue_check(); });
    wf_add_toolbar_item("保存", "save.ico", [this] { ue_save(); });
    uo_toolbar->addSeparator();
    wf_add_toolbar_item("清除", "rec.ico", [this] { dw_1->rows.reset(); });
    wf_add_toolbar_item("导出", "excel.ico", [this] { n_cst_dw2excel::of_dw2excel(*dw_1); });
    status_->addAction(uo_toolbar->addSeparator());
    QAction* notice = status_->addAction(uo_toolbar->addAction("正在检测数据请稍后....."));
    notice->setIconText(notice->text()); // or the toolbar drops three of its dots
    status_->setVisible(false);
    set_checked(false);

    body->addWidget(make<QLabel>("st_1", hint));
    body->addWidget(dw_1, 1);
    connect(dw_1, &u_dw::rbuttondown, this, [this](int row, QPoint position) {
        if (row == 0)
            dw_1->highlight(1);
        dw_1->highlight(row);
        pop_menu(kind_.menu, position, {{"删除", [this] { wf_delrow(); }}});
    });
}

void ImportSheet::set_checked(bool passed) {
    of_setenabled("EXCEL导入", !passed);
    of_setenabled("保存", passed);
}

void ImportSheet::ue_importexcel() {
    dw_1->rows.reset();
    load_workbook(dw_1->rows, "商品资料表.xls");
}

void ImportSheet::ue_importtxt() {
    if (load_text(dw_1->rows))
        set_checked(false);
}

bool ImportSheet::has_rows() const {
    if (dw_1->rows.row_count() == 0)
        message_box("ERROR", "没有数据", {}, QMessageBox::Critical);
    return dw_1->rows.row_count() > 0;
}

void ImportSheet::ue_check() {
    bool passed = false;
    if (has_rows()) {
        status_->setVisible(true);
        uo_toolbar->layout()->activate();
        uo_toolbar->repaint();
        attempt("检查数据失败", [&] { passed = passes_check(); });
        status_->setVisible(false);
    }
    set_checked(passed);
}

bool ImportSheet::passes_check() {
    RowStore& rows = dw_1->rows;
    const int check = rows.index_of("check");
    for (int row = 1; row <= rows.row_count(); ++row)
        rows.set(row, check, Value());

    if (const int row = first_empty_name(rows)) {
        message_box(kind_.empty_name_title,
                    QString("错误行在【%1】行，请检查编号是否正确").arg(row));
        dw_1->setFocus();
        dw_1->highlight(row);
        return false;
    }
    const NameMatches matches = match_with_stored(kind_, rows);
    for (const int row : matches.stored_rows)
        rows.set(row, check, "1");
    if (matches.repeated_row > 0) {
        message_box("本表重复", QString("本表第【%1】行与【%2】行重复")
                                    .arg(matches.repeated_row)
                                    .arg(matches.repeated_by));
        return false;
    }
    // The database would refuse the save for an `id` that is taken.
    if (const IdClash clash = find_id_clash(rows, sqlca); clash.row > 0) {
        message_box("编号重复", clash.earlier_row > 0 ? "本表中有重复的编号" : "编号已被使用",
                    clash.reason());
        dw_1->highlight(clash.row);
        return false;
    }
    if (const Refusal refusal = first_refusal(kind_, rows); refusal.row > 0) {
        message_box("总金额不对", "总金额要与库存数量同为正数或同为负数", refusal.reason);
        dw_1->highlight(refusal.row);
        return false;
    }
    message_box("数据库和现在表格中的数据比较",
                QString("总共有重复的数【%1】").arg(matches.stored_pairs));
    return matches.stored_pairs == 0;
}

void ImportSheet::ue_save() {
    if (!has_rows())
        return;
    try {
        write_rows();
    } catch (const Error& error) {
        return message_box("error", "保存失败", error.reason(), QMessageBox::Critical);
    }
    message_box("OK", "导入成功");
    set_checked(false);
    of_setenabled("检查数据", false);
    dw_1->rows.reset();
}

void ImportSheet::write_rows() {
    const CursorScope busy;
    RowStore& rows = dw_1->rows;
    if (const Refusal refusal = first_refusal(kind_, rows); refusal.row > 0)
        throw Error(refusal.reason);
    for (int row = 1; row <= rows.row_count(); ++row)
        kind_.as_stored(rows, row);

    Transaction transaction(sqlca);
    // Another copy of the program may have stored one of the names since the check.
    if (const NameMatches matches = match_with_stored(kind_, rows); matches.stored_pairs > 0)
        throw Error("【" + rows.text(matches.stored_rows.front(), 0) + "】已存在，请重新检查数据");
    if (const IdClash clash = find_id_clash(rows, sqlca); clash.row > 0)
        throw Error(clash.reason() + "，请重新检查数据");
    rows.update(transaction);
    transaction.commit();
}

void ImportSheet::wf_delrow() {
    if (dw_1->current_row() == 0)
        return message_box("错误", "请选择要删除的行");
    dw_1->rows.delete_row(dw_1->current_row());
}

} // namespace tallora
