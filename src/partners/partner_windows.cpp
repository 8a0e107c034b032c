/*
 * Sets up the supplier and customer registers as two PartnerKind records that drive one shared
 * list sheet and one shared dialog. The sheet opens the dialog on a record and refuses to give up
 * a partner whom a document of its side names. The dialog lets the opening balance be entered on a
 * new record and copies it to the running balance.
 */
#include "partners/partner_windows.h"

#include "ledger/references.h"
#include "platform/core/error.h"
#include "schema/partner_grids.h"
#include "shell/exports.h"
#include "shell/globals.h"

namespace tallora {

constexpr PartnerKind suppliers{
    {
        .key = "供应商管理",
        .list = d_supplier,
        .name_column = "name",
        .search_label = "供应商名称：",
        .menu = "m_supplier",
        .export_list = export_as_text,
        .dialog = "w_supplieradd",
        .dialog_title = "供应商信息",
        .form = d_supplieradd,
        .empty_name_message = "名称不能为空",
    },
    "该供应商已存在",
    purchases,
    "该供应商下有单据不能删除",
};

constexpr PartnerKind customers{
    {
        .key = "客户管理",
        .list = d_customer,
        .name_column = "name",
        .search_label = "客户名称：",
        .menu = "m_customer",
        .export_list = export_as_text,
        .dialog = "w_customeradd",
        .dialog_title = "客户信息",
        .form = d_customeradd,
        .empty_name_message = "名称不能为空",
    },
    "该客户已存在",
    sales,
    "该客户下有单据不能删除",
};

PartnerListSheet::PartnerListSheet(const PartnerKind& kind) : ListSheet(kind), kind_(kind) {
    body->addWidget(dw_1, 1);
    for (QWidget* previous = dw_1; const char* name : {"cb_1", "sle_name", "cb_4"}) {
        // Each step links the previous widget to the next, giving the order dw_1, cb_1, sle_name,
        // cb_4. The names are looked up among the children, so the base class must have created
        // them by now.
        QWidget* next = findChild<QWidget*>(name);
        setTabOrder(std::exchange(previous, next), next);
    }
}

void PartnerListSheet::open_record(qint64 id) {
    PartnerDialog(kind_, id).exec();
}

// A document of a partner that is gone could not be approved, nor its balance kept.
void PartnerListSheet::require_unused(qint64 id) const {
    if (const QString number = document_naming_partner(sqlca, kind_.side, id); !number.isEmpty())
        throw StepError(kind_.in_use_message, "单据【" + number + "】");
}

PartnerDialog::PartnerDialog(const PartnerKind& kind, qint64 id) : EntryDialog(kind), kind_(kind) {
    // Locked before the record is shown, so that an unlocking by record_started during show_record
    // is not undone.
    dw_1->set_protected("startmoney", true);
    show_record(id);
}

void PartnerDialog::record_started() {
    dw_1->set_protected("startmoney", false);
}

std::optional<QString> PartnerDialog::complete() {
    RowStore& rows = dw_1->rows;
    // A stored partner stops here: copying the opening balance again would wipe out what approvals
    // have added since.
    if (!is_new())
        return std::nullopt;
    if (sqlca.has_row("select 1 from " + kind_.form.from + " where name = ?",
                      {rows.get(1, "name")}))
        return kind_.duplicate_message;
    // An opening balance of 500 starts the running one at 500, and approving a document that owes
    // 70 makes it 570.
    rows.set(1, "endmoney", rows.get(1, "startmoney"));
    return std::nullopt;
}

} // namespace tallora
