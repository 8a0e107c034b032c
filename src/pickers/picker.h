#pragma once

#include "shell/dialog.h"
#include "shell/filter_bar.h"

namespace tallora {

// What the pickers share: a list that opens full, a search by name, and a choice by double click or
// Enter. A subclass places `dw_1`, sets the size and calls search().
class Picker : public w_windows_ancestor {
protected:
    struct Wording {
        QString name;
        QString title;
        const GridDefinition& list;
        QString name_column;
        QString label;
        QString button_name;
        QString button_text;
    };

    explicit Picker(const Wording& wording);

    // For a row that the list holds.
    virtual void choose(int row) = 0;
    virtual void button_pressed() = 0;

    void search();

    u_dw* const dw_1;
    RowCursor cursor_;

private:
    const QString name_column_;
    uo_xp_textbox* sle_name;
};

} // namespace tallora
