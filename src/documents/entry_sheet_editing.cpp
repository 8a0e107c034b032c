#include "documents/entry_sheet.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/w_calendar.h"
#include "shell/w_dw_set.h"

namespace tallora {

// The calendar opens on a day typed and not yet entered, read as the field stores it, and where
// the text names none, on the document's.
void EntrySheet::pick_date() {
    QString shown = dw_1->rows.text(1, tables_.date);
    try {
        shown =
            parse_value(dw_1->column(dw_1->rows.index_of(tables_.date)), dw_1->typed(tables_.date))
                .text();
    } catch (const Error&) { // half typed
    }
    if (const std::optional<QDate> day = w_calendar::ask(shown)) {
        dw_1->rows.set(1, tables_.date, Value()); // so that even the same day ends a half-typed one
        dw_1->rows.set(1, tables_.date, stored_date(*day));
    }
}

void EntrySheet::pick_partner() {
    if (const std::optional<QString> id = kind_.pick_partner()) {
        // The picker may know a partner that was added after the document was started.
        dw_1->load_lists();
        dw_1->rows.set(1, tables_.partner, *id);
    }
}

void EntrySheet::line_changed(int row, const QString& column) {
    if (column == "p_qty" || column == "p_price")
        draft().recompute_line(row);
    else if (column == "p_name")
        f_getinfo(row);
}

// A lookup that fails refuses the name, rather than price the line at 0 without a word.
void EntrySheet::f_getinfo(int row) {
    const QString name = dw_2->rows.text(row, "p_name");
    if (name.trimmed().isEmpty())
        dw_2->rows.set(row, "p_name", Value());
    else
        put_product(row, pricing().of_typed(name));
}

Pricing EntrySheet::pricing() const {
    return {sqlca, kind_.side, kind_.price_rule, dw_1->rows.text(1, tables_.partner)};
}

bool EntrySheet::holds_product(const QString& name) const {
    return dw_2->rows.find("p_name", name) > 0;
}

void EntrySheet::put_product(int row, const PricedProduct& product) {
    if (!dw_2->rows.holds(row))
        row = dw_2->rows.insert_rows();
    draft().put_product(row, product);
}

void EntrySheet::pop_line_menu(int row, QPoint position) {
    if (row > 0)
        dw_2->highlight(row);
    pop_menu(kind_.line_menu, position,
             {{"新增行", [this] { add_line(false); }, is_editable(), add_line_key->key()},
              {"删除行", [this] { wf_delrow(); }, is_editable(), delete_line_key->key()},
              {"表格设置", [this] { ue_dwset(*dw_2); }}});
}

// A typist goes on in the new line; a line added with the mouse leaves the cursor where it was.
void EntrySheet::add_line(bool follow) {
    if (!dw_2->accept_text()) // a new line would drop what is still being typed
        return;
    if (const int row = dw_2->rows.insert_rows(); follow || row == 1)
        dw_2->go_to(row, "p_name");
}

void EntrySheet::wf_delrow() {
    if (dw_2->current_row() == 0)
        return message_box("错误", "请选择要删除的行");
    attempt("计算合计失败", [this] { draft().remove_line(dw_2->current_row()); });
}

} // namespace tallora
