#pragma once

#include "shell/dialog.h"

namespace tallora {

// Adds one category under a parent, which may be `top_level`.
class w_product_sortadd final : public w_windows_ancestor {
public:
    explicit w_product_sortadd(const QString& parent_name);

private:
    void save();

    const QString parent_name_;
    uo_xp_textbox* const sle_name;
};

} // namespace tallora
