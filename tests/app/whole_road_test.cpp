/*
 * Walks one shop from empty lists through a purchase and a sale to the sales report, typing and
 * clicking as a user would. Each stage uses the records of the one before, so the order is fixed,
 * and the database is checked after each approval.
 */
#include "support/shop.h"

namespace tallora {
namespace {

using WholeRoad = Shop;

TEST_F(WholeRoad, FromAnEmptyShopToTheProfitOfASale) {
    // The handler must be registered before the tool is pressed, because it runs while the dialog
    // is open.
    const auto add = [&](const QString& list, const QString& dialog,
                         const std::function<void(QWidget*)>& enter) {
        script.dialog(dialog, [&](QWidget* form) {
            enter(form);
            click(form, "cb_1");
        });
        tool(open(list), "添加");
    };
    const auto save_and_approve = [&] {
        for (const QString step : {"保存", "审核"}) {
            script.message(step + "成功");
            tool(front_sheet(), step);
        }
    };
    add("供应商管理", "w_supplieradd", [](QWidget*) { type("茶厂\t\t\t\t\t\t\t\t100"); });
    add("客户管理", "w_customeradd", [](QWidget*) {
        type("茶馆\t\t\t\t\t\t\t\t20\t");
        press(Qt::Key_Down);
    });
    add("商品及库存管理", "w_productadd", [](QWidget*) { type("龙井\n\n罐\n8\n15\n12.5\n10\n5"); });

    tool(open("进货管理"), "添加");
    script.dialog("w_suplist", [](QWidget*) { press(Qt::Key_Return); });
    click(front_sheet(), "cb_supplier");
    auto* lines = find<u_dw>(front_sheet(), "dw_2");
    script.dialog("w_productlist", [](QWidget*) { press(Qt::Key_Return); });
    double_click_cell(lines, 1, "p_name");
    type("\n\n5\n");
    script.menu("新增行");
    right_click_cell(lines, 1, "p_name");
    click_cell(lines, 2, "p_name");
    type("茶杯\n只\n3\n3.33");
    fill(front_sheet(), "in_get", "30");
    save_and_approve();
    // Stock is valued at average cost: 10 tins at 5 plus 5 at 8 make 90, or 6 each for 15.
    EXPECT_EQ(sql("select p_name, p_qty, p_price, p_total from product"),
              "龙井|15|6|90; 茶杯|3|3.33|9.99");
    // The opening 100 plus goods for 40 + 9.99, less the 30 paid.
    EXPECT_EQ(sql("select endmoney from supplier"), "119.99");

    tool(open("销售管理"), "添加");
    press(Qt::Key_Down);
    type("\n\n\n\n\n龙");
    press(Qt::Key_Down);
    type("\n\n3\n\n\n茶杯\n\n4\n5");
    fill(front_sheet(), "out_get", "50");
    save_and_approve();
    // Selling 4 of 3 cups is allowed and leaves -1, valued at the unchanged cost of 3.33.
    EXPECT_EQ(sql("select p_qty, p_price, p_total from product"), "12|6|72; -1|3.33|-3.33");
    // Cost is taken from the average: 3 tins sold at 12.5 bring 37.5 and cost 3 × 6 = 18, leaving
    // 19.5.
    EXPECT_EQ(sql("select p_total, p_cost, p_profit from out_product"),
              "37.5|18|19.5; 20|13.32|6.68");
    // The opening 20 plus 57.5 sold, less the 50 received.
    EXPECT_EQ(sql("select endmoney from customer"), "27.5");

    click(open("销售出库报表"), "cb_1");
    // Quantity, sales, cost and profit summed over both lines: 18 + 13.32 = 31.32 and 19.5 + 6.68
    // = 26.18.
    EXPECT_EQ(totals_of(find<u_dw>(front_sheet(), "dw_1")), "合计： 7.00 57.50 31.32 26.18");
}

} // namespace
} // namespace tallora
