/*
 * Enters, changes, approves and prints one document, with its header in a form above and its lines
 * in a grid below. The sheet's state decides what is enabled, and set_state is the one place that
 * applies it. Opening, saving and approving all end in read, which fetches the document from the
 * database, derives the state from its approval flag and rebuilds the print copy. ue_new and
 * ue_edit lead to the editable states. The checks and the writing are left to a Draft made from
 * the two row stores.
 */
#include "documents/entry_sheet.h"

#include "documents/print_copy.h"
#include "ledger/approval.h"
#include "ledger/numbering.h"
#include "platform/core/error.h"
#include "platform/core/mask.h"
#include "platform/core/text.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/w_dw_print_preview.h"
#include "shell/w_dw_set.h"
#include "shell/w_main.h"

#include <QGroupBox>
#include <QStyleOptionGroupBox>

namespace tallora {
namespace {

// A box with its caption in blue. Set on the box itself, the colour would reach every text in it.
class Box final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

private:
    // Changing only the style option colours the caption as it is drawn; the box's own palette,
    // which its children inherit, stays as it was.
    void initStyleOption(QStyleOptionGroupBox* option) const override {
        QGroupBox::initStyleOption(option);
        option->textColor = Qt::blue;
        option->palette.setColor(QPalette::WindowText, Qt::blue);
    }
};

// The content spans the sheet, so that the form's title stands over the middle of it.
QGroupBox* boxed(const QString& name, const QString& title, QWidget* content) {
    auto* box = make<Box>(name, title);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(content);
    return box;
}

} // namespace

// Both shortcuts belong to the grid with its children, so they also work from within a cell's
// editor, but not while the header form has the focus.
EntrySheet::EntrySheet(const DocumentKind& kind)
    : kind_(kind), tables_(kind.side.tables), dw_1(new u_dw_free("dw_1", kind.header)),
      dw_2(new u_dw("dw_2", kind.lines)),
      add_line_key(new QShortcut(
          Qt::Key_Insert, dw_2, [this] { add_line(true); }, Qt::WidgetWithChildrenShortcut)),
      delete_line_key(new QShortcut(
          Qt::CTRL | Qt::Key_Delete, dw_2, [this] { wf_delrow(); },
          Qt::WidgetWithChildrenShortcut)) {
    wf_add_toolbar_item("新增", "add.ico", [this] { ue_new(); });
    wf_add_toolbar_item("保存", "save.ico", [this] { ue_save(); });
    wf_add_toolbar_item("修改", "edit.ico", [this] { ue_edit(); });
    wf_add_toolbar_item("删除", "delete.ico", [this] { ue_delete(); });
    wf_add_toolbar_item("审核", "edit3.ico", [this] { ue_sh(); });
    wf_add_toolbar_item("打印", "print.ico", [this] { ue_print(); });
    add_close_item();
    // Must come before set_state at the end, which enables or disables the two buttons made here
    // as well as the toolbar items added above.
    place_controls();

    connect(dw_1, &u_dw_free::rbuttondown, this, [this](QPoint position) {
        pop_menu(kind_.header_menu, position, {{"标签设置", [this] { ue_dwset(*dw_1); }}});
    });
    dw_2->itemchanged = [this](int row, const QString& column) { line_changed(row, column); };
    connect(dw_2, &u_dw::ue_dwchaning, this, [this](const QString& column, const QString& text) {
        if (column == "p_name")
            dw_2->filter_drop_down(text.trimmed());
    });
    connect(dw_2, &u_dw::rbuttondown, this, &EntrySheet::pop_line_menu);
    // The product list works on the row that was clicked, and opens only while the document can be
    // changed.
    connect(dw_2, &u_dw::doubleclicked, this, [this](int row) {
        if (is_editable())
            w_productlist({kind_.entry_key, row}).exec();
    });
    set_state(State::viewing);
}

void EntrySheet::place_controls() {
    body->addWidget(boxed("gb_1", "单据信息", dw_1));
    body->addWidget(boxed("gb_2", "商品明细", dw_2), 1);
    cb_partner = new uo_xpbutton(
        kind_.partner_button, "", kind_.partner_picture, [this] { pick_partner(); },
        "从列表中选择");
    cb_date = new uo_xpbutton(
        "cb_date", "", "date.ico", [this] { pick_date(); }, "选择日期");
    dw_1->add_beside(tables_.partner, cb_partner);
    dw_1->add_beside(tables_.date, cb_date);
}

// Saving needs an editable state, while new and print need the opposite. Changing and approving
// are offered only when viewing, so not for an approved document, and deleting only when editing a
// stored one.
void EntrySheet::set_state(State state) {
    state_ = state;
    const bool editable = is_editable();
    of_setenabled("新增", !editable);
    of_setenabled("保存", editable);
    of_setenabled("修改", state == State::viewing);
    of_setenabled("删除", state == State::editing);
    of_setenabled("审核", state == State::viewing);
    of_setenabled("打印", !editable);
    dw_1->set_read_only(!editable);
    dw_2->set_read_only(!editable);
    cb_partner->setEnabled(editable);
    cb_date->setEnabled(editable);
    add_line_key->setEnabled(editable);
    delete_line_key->setEnabled(editable);
    // The choices are loaded on each entry into an editable state, so that units, partners or
    // products added meanwhile can be picked.
    if (editable) {
        dw_1->load_lists();
        dw_2->load_lists();
    }
    emit state_changed();
}

// Made for each use from the present rows. The number of places comes from the price mask, and
// approval takes it from here too, so both round alike.
Draft EntrySheet::draft() const {
    return {kind_.side, dw_1->rows, dw_2->rows, Mask(gs_pricenum).places()};
}

EntrySheet& EntrySheet::open(const DocumentKind& kind) {
    // The cast is unchecked: the class registered under entry_class must derive from EntrySheet.
    return static_cast<EntrySheet&>(*g_window_mdi->wf_open_sheet(kind.entry_class));
}

QString EntrySheet::stored_number() const {
    // While adding, the header already shows a number, but no document is stored under it, so
    // callers are given an empty one.
    return state_ == State::adding ? QString() : dw_1->rows.text(1, tables_.id);
}

void EntrySheet::ue_new() {
    dw_1->rows.reset();
    dw_1->rows.set(dw_1->rows.insert_rows(), tables_.date, stored_date(QDate::currentDate()));
    dw_2->rows.reset();
    dw_2->rows.insert_rows(kind_.empty_lines);
    set_state(State::adding);
    // The order matters: the first call sets the grid to its first line, and the second leaves the
    // cursor at the partner, where typing starts.
    dw_2->go_to(1, "p_name");
    dw_1->go_to(tables_.partner);
    // Only shown: the first save draws the number that is stored.
    attempt("取单号失败",
            [this] { dw_1->rows.set(1, tables_.id, draw_document_number(sqlca, kind_.side)); });
}

void EntrySheet::load(const QString& number) {
    // Needed here because set_state loads the lists only for editable states, and a loaded
    // document is first shown for viewing.
    dw_1->load_lists();
    read(number);
    dw_2->setCurrentIndex({});
    dw_2->scrollToTop();
}

// Half a document, or the one shown before, must not be taken for this one; nor its print, which
// is made again from what the database now holds.
void EntrySheet::read(const QString& number) {
    const auto retrieve = [&] {
        dw_1->rows.retrieve(sqlca, {number});
        dw_2->rows.retrieve(sqlca, {number});
    };
    // If either read fails both parts are emptied. The number is then empty as well, so changing
    // and approving return at once and no print copy is made.
    if (!attempt(read_failure, retrieve)) {
        dw_1->rows.reset();
        dw_2->rows.reset();
    }
    set_state(dw_1->rows.text(1, tables_.flag) == "1" ? State::approved : State::viewing);
    wf_setprint();
}

void EntrySheet::ue_edit() {
    if (stored_number().isEmpty())
        return;
    set_state(State::editing);
    dw_2->go_to(std::max(dw_2->current_row(), 1), "p_name");
}

bool EntrySheet::is_fit_to_save() {
    // Text still in an editor is taken over first, as the checks below see only what has reached
    // the rows. The first check that fails gives its message and ends the test.
    if (!dw_1->accept_text() || !dw_2->accept_text())
        return false;
    if (!draft().has_named_line()) {
        f_showinfo("单据没有细明可保存");
    } else if (const int row = draft().first_nameless_line()) {
        f_showinfo(QString("第%1行没有商品名称").arg(row));
        dw_2->go_to(row, "p_name");
    } else if (!draft().has_known_partner(sqlca)) {
        refuse_partner();
    } else {
        return true;
    }
    return false;
}

void EntrySheet::refuse_partner() {
    f_showinfo(kind_.unknown_partner_message);
    dw_1->go_to(tables_.partner);
}

void EntrySheet::ue_save() {
    try {
        // Inside the try block because the partner check queries the database and may throw.
        if (!is_fit_to_save())
            return;
        // save returns the number under which the document is stored, which for a new one may
        // differ from the number shown. Reading by it also leaves the editable state.
        read(draft().save(sqlca, state_ == State::adding));
        f_showinfo("保存成功");
    } catch (const UnknownPartner&) {
        refuse_partner();
    } catch (const StepError& error) {
        if (error.message == new_product_failure)
            message_box("", error.message + error.reason());
        else
            f_showerror(error.message + error.reason());
    } catch (const Error& error) {
        f_showerror("保存单据失败" + error.reason());
    }
}

void EntrySheet::ue_delete() {
    if (f_showask("确定删除本单据吗？") &&
        attempt("删除失败", [this] { delete_document(sqlca, kind_.side, stored_number()); }))
        emit ue_exit();
}

void EntrySheet::ue_sh() {
    const QString number = stored_number();
    if (number.isEmpty() ||
        !attempt("审核失败", [&] { approve_document(sqlca, kind_.side, number, draft().places); }))
        return;
    f_showinfo("审核成功");
    // Reading again brings in the approval flag, which moves the sheet to the approved state and
    // renews the print copy.
    read(number);
}

void EntrySheet::ue_print() {
    // The copy is missing if making it failed earlier, so it is tried once more. It may fail
    // again, hence the second test.
    if (!dw_print)
        wf_setprint();
    if (dw_print)
        w_dw_print_preview(*dw_print).exec();
}

void EntrySheet::wf_setprint() {
    // Dropped first, so that neither an early return nor a failure leaves the print of another
    // document behind.
    dw_print.reset();
    if (stored_number().isEmpty())
        return;
    const PrintDefinition& print = kind_.print();
    // gi_printline counts only while gs_isprint is "1"; otherwise print_copy receives 0 rows per
    // page.
    const int rows_per_page = gs_isprint == "1" ? gi_printline : 0;
    attempt(read_failure, [&] {
        const Layout layout = gnv_qmvri_manager::of_apply_customization_user(print, print.label);
        dw_print = print_copy(print, layout, stored_number(), rows_per_page);
    });
}

} // namespace tallora
