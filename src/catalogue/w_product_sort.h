#pragma once

#include "catalogue/category_tree.h"
#include "shell/sheet.h"
#include "shell/u_dw.h"

namespace tallora {

// The categories: their tree, and a grid in which they are edited.
class w_product_sort final : public u_sheet_ancestor_toolbar {
public:
    w_product_sort();

private:
    void ue_open() override { dw_1->setFocus(); }
    void add_under(const QString& parent_name);
    void ue_down();
    void ue_new();
    void ue_save();
    void ue_delete();
    void ue_import();
    void read_grid();
    void read_all();

    uo_treeview* const tv_2;
    u_dw* const dw_1;

    // The grid holds an imported file, and the next save replaces every category by its rows.
    bool import_pending_ = false;
};

} // namespace tallora
