/*
 * Defines the grids for suppliers and customers from the same four builders: list, entry form,
 * drop-down and import. A small Partner record says what differs: the table, the noun in the
 * captions, whether there is a price rank, and whether an import writes the id. The import grid is
 * made from the list, so a column added to the list appears in the import as well. The two records
 * are compile-time constants and so are ready before any grid is built.
 */
#include "schema/partner_grids.h"

#include "schema/columns.h"

namespace tallora {

using namespace columns;

namespace {

// Table and noun are plain C strings so that the record can be constexpr; that is why the builders
// wrap the other half of a caption in QString before adding the two.
struct Partner {
    const char* table;
    const char* noun;
    bool has_rank;
    bool imports_id;
};

constexpr Partner supplier{
    .table = "supplier", .noun = "供应商", .has_rank = false, .imports_id = true};
constexpr Partner customer{
    .table = "customer", .noun = "客户", .has_rank = true, .imports_id = false};

// The label of the totals goes in `address`, the column before the first of the two totalled
// balances.
GridDefinition list(const QString& name, const Partner& partner) {
    GridDefinition grid{
        .name = name,
        .title = partner.noun + QString("资料"),
        .from = partner.table,
        .columns =
            {
                // Narrow enough for a picker on a screen 1366 pixels wide.
                text("name", 255, partner.noun + QString("名称"), 176),
                text("person", 50, "联系人", 72),
                text("phone", 50, "电话", 104),
                text("fax", 50, "传真", 104),
                text("mobile", 50, "手机", 96),
                text("qq", 50, "QQ", 88),
                text("email", 50, "Email", 112),
                text("address", 50, "地址", 142),
                totalled(money("startmoney", "期初欠款")),
                totalled(money("endmoney", "欠款")),
                text("content", 255, "备注", 90),
                id(),
            },
        .total_label_column = "address",
    };
    // Position 2 comes after name and contact, so customers get name, person, rank, phone. Columns
    // added before these would shift the place.
    if (partner.has_rank)
        grid.columns.insert(grid.columns.begin() + 2, text("rank", 50, "价格等级", 72));
    return grid;
}

// The form finds its partner by id, which is a column without a place. The balance owed is for
// display, while the opening balance can be typed.
GridDefinition form(const QString& name, const Partner& partner) {
    GridDefinition grid{
        .name = name,
        .from = partner.table,
        .where = "id = ?",
        .columns =
            {
                id(),
                field(text("name", 255, partner.noun + QString("名称：")), {1, 0, 2}),
                field(text("person", 50, "联系人："), {2, 0}),
                field(text("qq", 50, "QQ："), {2, 1}),
                field(text("phone", 50, "电话："), {3, 0}),
                field(text("fax", 50, "传真："), {3, 1}),
                field(text("mobile", 50, "手机："), {4, 0}),
                field(text("email", 50, "Email："), {4, 1}),
                field(text("address", 50, "地址："), {5, 0, 2}),
                field(money("startmoney", "期初应付："), {6, 0}),
                field(money("endmoney", "欠款："), {6, 1}, Edit::display),
                field(text("content", 255, "备注："), {8, 0, 2}),
            },
        .key = "id",
    };
    if (partner.has_rank) {
        // Uses row 7, which the shared layout leaves free between the balances in row 6 and the
        // remark in row 8.
        Column rank = field(text("rank", 50, "价格等级："), {7, 0}, Edit::choice);
        // Code and caption are the same text, so the rank is stored just as it is shown.
        rank.codes = {{wholesale_rank, wholesale_rank}, {"零售价", "零售价"}};
        grid.columns.insert(grid.columns.end() - 1, rank);
        // Both columns are looked up only now, after the insertion, since inserting into the
        // vector can leave earlier references dangling.
        named(grid, "startmoney").alignment = named(grid, "endmoney").alignment = Qt::AlignLeft;
    }
    return grid;
}

// Partner columns in the document grids refer to this grid's `id` and `name`, so both must stay
// under these names.
GridDefinition drop_down(const QString& name, const Partner& partner) {
    return {.name = name,
            .from = partner.table,
            .order_by = "id",
            .columns = {id(), text("name", 255)}};
}

// A file gives the remark before the balance owed, which is hidden and set by the save.
GridDefinition import_grid(const QString& name, const Partner& partner) {
    // Here `for_import` adds its check column at the end, so the columns changed below are found
    // by name and not by position.
    GridDefinition grid = for_import(list(name, partner), name);
    named(grid, "startmoney").total = Format::general;
    // Replaces the whole column, so its caption goes and its total with it; only name, type,
    // format and the default width are left.
    named(grid, "endmoney") = money("endmoney");
    // Swaps whole columns, turning startmoney, endmoney, content into startmoney, content,
    // endmoney.
    std::swap(named(grid, "endmoney"), named(grid, "content"));
    // True for suppliers, whose ids are written by the import; false for customers, who leave the
    // key to the database.
    named(grid, "id").written = partner.imports_id;
    return grid;
}

} // namespace

const GridDefinition d_supplier = list("d_supplier", supplier);
const GridDefinition d_supplieradd = form("d_supplieradd", supplier);
const GridDefinition d_supplierlist = drop_down("d_supplierlist", supplier);
// Carries its own name although it starts as a copy of the supplier list, since the same name is
// passed to both builders.
const GridDefinition d_import_supplier = import_grid("d_import_supplier", supplier);
const GridDefinition d_importsupid = names("d_importsupid", "supplier", "name");

const GridDefinition d_customer = list("d_customer", customer);
const GridDefinition d_customeradd = form("d_customeradd", customer);
const GridDefinition d_customerlist = drop_down("d_customerlist", customer);
const GridDefinition d_import_customer = import_grid("d_import_customer", customer);
const GridDefinition d_importcusid = names("d_importcusid", "customer", "name");

} // namespace tallora
