#include "support/trading.h"

namespace tallora {
namespace {

using Names = Trading;
INSTANTIATE_TEST_SUITE_P(Both, Names, both_sides);

TEST_P(Names, ADocumentOpenWhileItsProductIsRenamedIsSavedAndApprovedUnderTheNewName) {
    start_document();
    type("水\n\n3");
    save();
    script.dialog("w_productadd", [](QWidget* form) {
        EXPECT_EQ(text_of(form, "p_name"), "水");
        fill(form, "p_name", "矿泉水");
        click(form, "cb_1");
    });
    tool(open("商品及库存管理"), "修改");

    // The sheet still shows the old name on a line that a save leaves as it is stored.
    tool(entry, "修改");
    save();
    EXPECT_EQ(row_of(lines, 1), "矿泉水|瓶|3.00|1.00|3.00|");
    EXPECT_EQ(sql("select p_name from product order by id"), "绿茶; 红茶 XL; 矿泉水");
    script.message("审核成功");
    tool(entry, "审核");
    EXPECT_EQ(sql("select p_qty from product where id = 3"), side.prefix == "in" ? "3" : "-3");
}

} // namespace
} // namespace tallora
