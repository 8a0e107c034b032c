/*
 * Fills in the one constant that turns the shared document windows into those for purchase
 * receipts: their grids, menus, messages and partner picker.
 */
#include "purchasing/purchasing.h"

#include "pickers/partner_picker.h"
#include "schema/document_grids.h"
#include "shell/globals.h"

namespace tallora {

// The extern declaration in the header gives this external linkage; constexpr alone would keep it
// private to this file, and code elsewhere could not link to it.
constexpr DocumentKind purchase_receipts{
    .side = purchases,
    .price_rule = gs_buyprice,
    .print = d_buyinprint,
    .entry_class = "w_buyinadd",
    .entry_key = "采购进货单",
    .header = d_buyinadd,
    .lines = d_inproduct,
    .empty_lines = 1,
    .partner_button = "cb_supplier",
    .partner_picture = "user.ico",
    .pick_partner = w_suplist,
    .unknown_partner_message = "供应商不正确或供应商资料不存在",
    .header_menu = "m_buyintitle",
    .line_menu = "m_buyin",
    .list = d_buyin,
    .list_label = "供应商名称：",
    .list_menu = "m_buyin_mag",
    .beside_lines_highlights_all = true,
};

} // namespace tallora
