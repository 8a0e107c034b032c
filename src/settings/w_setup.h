#pragma once

#include "shell/dialog.h"

class QCheckBox;
class QComboBox;

namespace tallora {

// Shows and saves the one row of `config`. The running program keeps what it loaded at start-up.
class w_setup final : public w_windows_ancestor {
public:
    w_setup();

private:
    void load();
    void save();

    QCheckBox* const cbx_1;
    QLineEdit* const em_1;
    QComboBox* const sle_qtynum;
    QComboBox* const sle_pricenum;
    QComboBox* const sle_buyprice;
    QComboBox* const sle_saleprice;
};

} // namespace tallora
