/*
 * Defines the grids for products, their categories and their units: lists, an entry form, a
 * picker, an import grid and the one-column grids for drop-downs and lookups. Each is a constant
 * that pairs a table with its columns, mostly through the helpers in columns.h. They are filled in
 * at start-up from top to bottom, so one that copies another must stand below it, while one that
 * only takes another's address may stand above.
 */
#include "schema/catalogue_grids.h"

#include "schema/columns.h"

namespace tallora {

using namespace columns;

namespace {

bool is_out_of_stock(const RowStore& rows, int row) {
    const Amount stock = rows.amount(row, "p_qty");
    return stock && *stock <= 0;
}

} // namespace

// The label of the totals goes in `p_vipprice`, the column just before `p_qty`, which is the first
// with a total. The import grid is a copy of this one, so a column added here turns up there too,
// and the first column is the one that import marks red.
const GridDefinition d_product{
    .name = "d_product",
    .title = "商品及库存",
    .from = "product",
    .columns =
        {
            text("p_name", 255, "商品名称/规格", 190),
            text("p_sort", 50, "所属类别", 90),
            text("p_int", 50, "计量单位", 68),
            money("p_inprice", "预设进价", 76),
            money("p_outprice", "零售价", 76),
            money("p_vipprice", "批发价", 76),
            totalled(quantity("p_qty", "库存数量")),
            money("p_price", "成本价", 76),
            totalled(money("p_total", "总金额", 96)),
            text("p_content", 255, "备注", 96),
            id(),
        },
    .total_label_column = "p_vipprice",
    .is_red = is_out_of_stock,
};

// Category and unit are offered from `d_sortlist` and `d_pds_intlist`, which are defined further
// down; that works because only their addresses are taken here. The `id` has no place on the form
// but has to be among the columns, as it is the key. The stock value, `p_total`, is for display,
// unlike the other fields.
const GridDefinition d_productadd{
    .name = "d_productadd",
    .from = "product",
    .where = "id = ?",
    .columns =
        {
            id(),
            field(text("p_name", 255, "商品名称/规格："), {1, 0, 2}),
            field(listing(text("p_sort", 50, "所属类别："), {&d_sortlist, "lvname", "lvname"}),
                  {2, 0}),
            field(listing(text("p_int", 50, "计量单位："), {&d_pds_intlist, "pname", "pname"}),
                  {2, 1}),
            field(money("p_inprice", "预设进价："), {3, 0}),
            field(money("p_outprice", "零售价："), {3, 1}),
            field(money("p_vipprice", "批发价："), {4, 0}),
            field(quantity("p_qty", "库存数量："), {4, 1}),
            field(money("p_price", "成本单价："), {5, 0}),
            field(money("p_total", "库存金额："), {5, 1}, Edit::display),
            field(text("p_content", 255, "备注："), {6, 0, 2}),
        },
    .key = "id",
};

// Document lines offer their product names from this grid and refer to its `p_name` column by
// name, so that column has to keep its name.
const GridDefinition d_productlist{
    .name = "d_productlist",
    .from = "product",
    .columns =
        {
            text("p_name", 255, "商品名称", 300),
            text("p_int", 50, "单位", 60),
            number("p_inprice", Format::two_places, "进货价"),
            number("p_outprice", Format::two_places, "零售价"),
            number("p_vipprice", Format::two_places, "批发价"),
            number("p_qty", Format::two_places, "库存"),
        },
    .row_numbers = false,
    .caption_background = QColor(0, 128, 0),
};

// The tick column is read from the SQL constant '0' and not from a table column, so each row
// arrives with the same value whatever the product holds.
const GridDefinition d_productselect{
    .name = "d_productselect",
    .from = "product",
    .columns =
        {
            {.name = "p_check",
             .source = "'0'",
             .caption = "选",
             .width = 32,
             .edit = Edit::check_box},
            text("p_name", 255, "商品名称", 220),
            text("p_int", 50, "单位", 52),
            money("p_inprice", "预设进价", 76),
            money("p_outprice", "零售价", 76),
            money("p_vipprice", "批发价", 76),
            totalled(quantity("p_qty", "库存数量")),
            money("p_price", "库单单价", 76),
            totalled(money("p_total", "总存金额")),
            text("p_content", 255, "备注", 90),
        },
    .total_label_column = "p_outprice",
    .is_red = is_out_of_stock,
};

// Copies `d_product`, so it must stay below it; above, it would copy a grid not yet filled in. The
// red rows for missing stock do not carry over, since `for_import` puts its own rule in their
// place.
const GridDefinition d_import_product = [] {
    GridDefinition grid = for_import(d_product, "d_import_product");
    named(grid, "p_vipprice").format = Format::general;
    // The helper `id()` leaves the key to the database; an import writes it along with the other
    // columns.
    named(grid, "id").written = true;
    return grid;
}();

const GridDefinition d_importproductid = names("d_importproductid", "product", "p_name");

// Top categories show red: those whose parent is the text in `top_level` and not the name of
// another category.
const GridDefinition d_sort{
    .name = "d_sort",
    .title = "商品分类",
    .from = "Product_Sort",
    .order_by = "id",
    .columns = {editable(text("lvname", 50, "分类名称", 260)),
                editable(text("lvprt", 50, "上级分类名称", 260)), id()},
    .key = "id",
    .match = Match::key,
    .blue_row_numbers = false,
    .is_red = [](const RowStore& rows, int row) { return rows.text(row, "lvprt") == top_level; },
};

const GridDefinition d_sortlist = names("d_sortlist", "Product_Sort", "lvname");

const GridDefinition d_pds_int{
    .name = "d_pds_int",
    .from = "pds_int",
    .columns = {id(), editable(text("pname", 50, "规格名称", 240))},
    .key = "id",
    .banded = false,
    .blue_row_numbers = false,
};

const GridDefinition d_pds_intlist = names("d_pds_intlist", "pds_int", "pname");

} // namespace tallora
