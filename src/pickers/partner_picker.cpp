/*
 * Lets the clerk pick a supplier or customer from a list and hands back the partner's id as text.
 * Both entry functions run the same dialog and differ only in its name, noun and list.
 */
#include "pickers/partner_picker.h"

#include "pickers/picker.h"
#include "schema/partner_grids.h"

namespace tallora {
namespace {

class PartnerPicker final : public Picker {
public:
    PartnerPicker(const QString& name, const QString& noun, const GridDefinition& list)
        : Picker({name, "选择" + noun, list, "name", noun + "名称：", "cb_1a", "选择(&S)"}) {
        body->addWidget(dw_1);
        fit_to_screen({1320, 520});
        search();
    }

    // Stays empty unless choose has run, so closing the window without a choice returns nothing.
    std::optional<QString> ask() {
        exec();
        return chosen_;
    }

private:
    void choose(int row) override {
        chosen_ = dw_1->rows.text(row, "id");
        accept();
    }

    void button_pressed() override {
        // Rows count from 1; without a current row the button does nothing.
        if (dw_1->current_row() > 0)
            choose(dw_1->current_row());
    }

    std::optional<QString> chosen_;
};

} // namespace

std::optional<QString> w_suplist() {
    return PartnerPicker("w_suplist", "供应商", d_supplier).ask();
}

std::optional<QString> w_cuslist() {
    return PartnerPicker("w_cuslist", "客户", d_customer).ask();
}

} // namespace tallora
