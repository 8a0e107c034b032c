#pragma once

#include "documents/document_kind.h"
#include "ledger/document.h"
#include "pickers/w_productlist.h"
#include "platform/print/pages.h"
#include "shell/sheet.h"

#include <QShortcut>

namespace tallora {

// One document at a time: started, edited, saved, approved, printed or deleted.
class EntrySheet : public u_sheet_ancestor_toolbar, public DocumentLines {
public:
    // The frame's sheet of that kind, opened or brought to the front.
    static EntrySheet& open(const DocumentKind& kind);

    // Both drop whatever the sheet held, without a question.
    void ue_new();
    void load(const QString& number);

    // The number of the document shown, if it is stored; "" otherwise.
    QString stored_number() const;

    // While a document is new or being changed.
    bool is_editable() const { return state_ == State::adding || state_ == State::editing; }

    Pricing pricing() const override;
    bool holds_product(const QString& name) const override;
    void put_product(int row, const PricedProduct& product) override;

protected:
    explicit EntrySheet(const DocumentKind& kind);

private:
    enum class State { viewing, approved, adding, editing };

    void place_controls();
    void set_state(State state);
    Draft draft() const;
    void read(const QString& number);

    void ue_edit();
    void ue_save();
    bool is_fit_to_save();
    void refuse_partner();
    void ue_delete();
    void ue_sh();
    void ue_print();
    void wf_setprint();

    // While a document is typed; in entry_sheet_editing.cpp.
    void pick_date();
    void pick_partner();
    void line_changed(int row, const QString& column);
    void f_getinfo(int row);
    void pop_line_menu(int row, QPoint position);
    void add_line(bool follow);
    void wf_delrow();

    const DocumentKind& kind_;
    const DocumentTables& tables_;
    State state_ = State::viewing;
    u_dw_free* const dw_1;
    u_dw* const dw_2;
    uo_xpbutton* cb_partner;
    uo_xpbutton* cb_date;
    QShortcut* const add_line_key; // while the lines have the keyboard and are editable
    QShortcut* const delete_line_key;
    std::optional<Printout> dw_print;
};

} // namespace tallora
