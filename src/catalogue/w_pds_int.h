#pragma once

#include "shell/dialog.h"
#include "shell/u_dw.h"

namespace tallora {

// The units of measure that the product form offers.
class w_pds_int final : public w_windows_ancestor {
public:
    w_pds_int();

private:
    void add_unit();
    void delete_unit();
    void save();
    bool write(const QString& failure);

    u_dw* const dw_1;
};

} // namespace tallora
