/*
 * Describes delivery notes as one constant, from which the shared list and entry windows take
 * their grids, texts and partner picker.
 */
#include "sales/sales.h"

#include "pickers/partner_picker.h"
#include "schema/document_grids.h"
#include "shell/globals.h"

namespace tallora {

// Menus, pictures, buttons and the entry class are given as strings, which the compiler does not
// check, so a renamed one has to be changed here too.
constexpr DocumentKind delivery_notes{
    .side = sales,
    .price_rule = gs_saleprice,
    .print = d_saleprint,
    .entry_class = "w_saleadd",
    .entry_key = "销售出库单",
    .header = d_saleadd,
    .lines = d_outproduct,
    .empty_lines = 50,
    .partner_button = "cb_customer",
    .partner_picture = "customer.ico",
    .pick_partner = w_cuslist,
    .unknown_partner_message = "客户不正确或客户不存在",
    .header_menu = "m_saletitle",
    .line_menu = "m_sale",
    .list = d_sale,
    .list_label = "客户名称：",
    .list_menu = "m_sale_mag",
    .beside_lines_highlights_all = false,
};

} // namespace tallora
