#pragma once

#include "shell/dialog.h"
#include "shell/list_sheet.h"

namespace tallora {

// Adds or changes one record of a register, and refreshes the register's list after each save.
class EntryDialog : public w_windows_ancestor {
protected:
    explicit EntryDialog(const Register& kind);

    // Shows a stored record or, for an id below 1, a new one. A subclass's constructor calls this.
    void show_record(qint64 id);
    bool is_new() const { return dw_1->rows.get(1, "id").empty(); }

    // Called when a new record has been started.
    virtual void record_started() {}

    // The last word before the row is written, inside the transaction: completes it, or returns the
    // message that refuses its name.
    virtual std::optional<QString> complete() = 0;

    u_dw_free* const dw_1;

private:
    bool save();

    const Register& kind_;
};

} // namespace tallora
