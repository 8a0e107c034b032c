/*
 * Builds a dialog for picking one entry, from the words and grid definition that a subclass passes
 * in. A typed name reaches the list through search(), while a double click or Enter hands a row
 * number to the subclass's choose().
 */
#include "pickers/picker.h"

namespace tallora {

Picker::Picker(const Wording& wording)
    : w_windows_ancestor(wording.name, wording.title), dw_1(new u_dw("dw_1", wording.list)),
      cursor_(dw_1, RowCursor::Click::moves_cursor), name_column_(wording.name_column) {
    auto* filters = new FilterBar([this] { search(); });
    sle_name = filters->add_box("st_1", wording.label, "sle_name");
    filters->add_buttons(dw_1);
    filters->add(new uo_xpbutton(wording.button_name, wording.button_text, "ok.ico",
                                 [this] { button_pressed(); }));
    filters->add(new uo_xpbutton("cb_2", "关闭(&E)", "close.ico", [this] { reject(); }));
    body->addWidget(filters);

    connect(dw_1, &u_dw::doubleclicked, this, &Picker::choose);
    connect(dw_1, &u_dw::ue_key, this, [this](int key) {
        // choose() is promised a row that the list holds, so Enter without a current row does
        // nothing.
        if (key == Qt::Key_Return && dw_1->current_row() > 0)
            choose(dw_1->current_row());
    });
}

void Picker::search() {
    cursor_.search({name_conditions(name_column_, *sle_name)});
}

} // namespace tallora
