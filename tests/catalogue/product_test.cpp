/*
 * Drives the product sheet with clicks and keys and reads the results back from the grid, the form
 * or the tables. The fixture stores three products and opens the sheet, which lists the newest
 * first, so grid row 1 is id 3 and row 3 is id 1. A message, question or dialog is put into script
 * before the action that raises it, because a dialog's handler runs while that action is still
 * under way. Changes made with sql() go past the sheet, which shows them after its next query.
 */
#include "support/shop.h"

#include <QTreeWidget>

namespace tallora {
namespace {

class Products : public Shop {
protected:
    Products() {
        // The categories are nested, 饮料 over Tom's over 绿茶, with one product at each level, so a
        // query can tell children from grandchildren. The quantities cover a number, zero and
        // null.
        sql("insert into Product_Sort (lvname, lvprt) values"
            " ('饮料', '顶级'), ('Tom''s', '饮料'), ('绿茶', 'Tom''s');"
            "insert into pds_int (pname) values ('瓶'), ('箱');"
            "insert into product (p_name, p_sort, p_qty, p_price, p_total) values"
            " ('水', '饮料', $1000.5, $2, $999), ('12'' 茶', 'Tom''s', $0, null, null),"
            " ('龙井茶', '绿茶', null, $6.333333, $1)");
        sheet = open("商品及库存管理");
        grid = find<u_dw>(sheet, "dw_1");
    }

    QWidget* sheet;
    u_dw* grid;
};

TEST_F(Products, AreListedNewestFirstAndFoundByNameOrCategory) {
    EXPECT_EQ(column_of(grid, "p_name"), "龙井茶 12' 茶 水");
    // 1000.5 + 0 + null gives 1,000.50 and 999 + null + 1 gives 1,000.00: a null adds nothing and
    // does not empty the sum.
    EXPECT_EQ(totals_of(grid), "合计： 1,000.50 1,000.00");
    // Row 2 has the quantity 0; the null quantity in row 1 is not red.
    EXPECT_TRUE(!grid->is_red(1, 0) && grid->is_red(2, 0) && !grid->is_red(3, 0));

    for (const auto& [text, found] :
         {std::pair("  茶  \n", "龙井茶 12' 茶"), {"' \n", "12' 茶"}, {"龙_茶\n", "龙井茶"}}) {
        // The final \n is the Enter that starts the search. Blanks around the text are dropped, an
        // apostrophe is plain text, and _ stands for one character, so 龙_茶 finds 龙井茶.
        fill(sheet, "sle_name", text);
        EXPECT_EQ(column_of(grid, "p_name"), found);
        EXPECT_TRUE(grid->hasFocus());
    }
    // id 1 is in 饮料 itself and id 2 in its child Tom's; id 3 is one level further down and stays
    // out. The name box still holds 龙_茶, which alone would find id 3.
    click_category(sheet, "饮料");
    EXPECT_THAT(column_of(grid, "id").split(' '), testing::UnorderedElementsAre("1", "2"))
        << "direct children only, whatever the name box holds";

    // The tree highlights the category only while the list is narrowed to it.
    const auto* tree = find<QTreeWidget>(sheet, "tv_2");
    ASSERT_EQ(tree->selectedItems().size(), 1);
    EXPECT_EQ(tree->selectedItems()[0]->text(0), "饮料");
    fill(sheet, "sle_name", "水\n");
    EXPECT_TRUE(tree->selectedItems().isEmpty());
}

TEST_F(Products, TheArrowsGoOnFromWhereTheyLeftOffAndNeverPastTheRows) {
    click_cell(grid, 3, "p_name");
    EXPECT_EQ(highlighted(grid), "3");
    // The click highlighted row 3 without moving the place that the arrow keys count from. That is
    // still row 1, so Down goes to row 2.
    press(Qt::Key_Down);
    EXPECT_EQ(highlighted(grid), "2");

    script.question("确定删除【12' 茶】吗？", true);
    tool(sheet, "删除");
    press(Qt::Key_Down);
    press(Qt::Key_End);
    EXPECT_EQ(highlighted(grid), "2");
    press(Qt::Key_Up);
    EXPECT_EQ(highlighted(grid), "1");

    script.dialog("m_product", [](QWidget*) {});
    // Rows count from 1, so 0 is none of them, and a right click there highlights all that are
    // left.
    right_click_cell(grid, 0, "p_name");
    EXPECT_EQ(highlighted(grid), "1 2");

    // Rows deleted below the cursor: the grid highlights the last one left, and the keys go on
    // from there.
    sql("insert into product (p_name) values ('一'), ('二')");
    fill(sheet, "sle_name", "\n");
    // The list is now 二, 一, 龙井茶, 水, and three times Down leads from row 1 to 水 in row 4. Two rows
    // then go, one of them without the sheet's knowledge, so position 4 has to become 2.
    for (int row = 1; row < 4; ++row)
        press(Qt::Key_Down);
    sql("delete from product where p_name = '龙井茶'");
    script.question("确定删除【水】吗？", true);
    tool(sheet, "删除");
    EXPECT_EQ(column_of(grid, "p_name"), "二 一");
    EXPECT_EQ(highlighted(grid), "2");
    press(Qt::Key_Up);
    EXPECT_EQ(highlighted(grid), "1");
}

TEST_F(Products, ADeletionThatIsDeclinedOrFindsNoRowChangesNothing) {
    script.question("确定删除【龙井茶】吗？", false);
    tool(sheet, "删除");
    EXPECT_EQ(sql("select count(*) from product"), "3");

    sql("delete from product where id = 3");
    script.question("确定删除【龙井茶】吗？", true);
    script.message("删除失败");
    tool(sheet, "删除");
    // A failed deletion does not query again: the grid keeps three rows while the table is down to
    // two.
    EXPECT_EQ(grid->rows.row_count(), 3);
}

// 水 and 龙井茶 on a receipt still to be approved and a delivery note without a flag, 水 on an
// approved receipt.
constexpr auto documents =
    "insert into in_kc (in_id, in_flag) values ('CJ1', '0'), ('CJ2', '1');"
    "insert into in_product (in_id, p_name) values ('CJ1', '水'), ('CJ1', '龙井茶'), ('CJ2', '水');"
    "insert into out_kc (out_id, out_flag) values ('XS1', null);"
    "insert into out_product (out_id, p_name) values ('XS1', '水')";

TEST_F(Products, ARenameTakesTheDocumentsStillToBeApprovedAlongInTheSameSave) {
    sql(documents);
    // Opens the form from a row, types the name and saves with cb_1. The handler can hold name and
    // fails by reference because it runs inside double_click_cell, before rename returns.
    const auto rename = [&](int row, const QString& name, bool fails = false) {
        script.dialog("w_productadd", [&](QWidget* form) {
            fill(form, "p_name", name);
            if (fails)
                script.message("保存失败");
            click(form, "cb_1");
        });
        double_click_cell(grid, row, "p_name");
    };
    // With updates of product refused, the save fails as a whole and the document lines keep 水
    // too. Lines renamed alone would name a product that does not exist.
    refuse("update on product");
    rename(3, "矿泉水", true);
    refuse("");
    EXPECT_EQ(sql("select p_name from in_product union all select p_name from out_product"),
              "水; 龙井茶; 水; 水");

    rename(3, "矿泉水");
    // CJ1 (flag 0) and XS1 (flag null) both count as still to be approved and take the new name;
    // CJ2 is approved and keeps 水.
    EXPECT_EQ(sql("select in_id, p_name from in_product union all "
                  "select out_id, p_name from out_product"),
              "CJ1|矿泉水; CJ1|龙井茶; CJ2|水; XS1|矿泉水");

    // While another product has the name, the lines still name that one.
    sql("insert into product (p_name) values ('龙井茶')");
    fill(sheet, "sle_name", "\n");
    // Row 1 is the new 龙井茶 and row 2 the old one, id 3.
    rename(2, "西湖龙井");
    EXPECT_EQ(sql("select p_name from in_product where id = 2"), "龙井茶");
}

TEST_F(Products, OneThatADocumentStillToBeApprovedNamesIsNotDeleted) {
    sql(documents);
    // The name is read before the deletion because the question quotes it. A refusal comes instead
    // of the question and names the document that stands in the way.
    const auto delete_row = [&](int row, bool refused, const QString& document = {}) {
        click_cell(grid, row, "p_name");
        const QString name = grid->rows.text(row, "p_name");
        if (refused)
            script.message("该商品在未审核的单据中不能删除", "单据【" + document + "】");
        else
            script.question("确定删除【" + name + "】吗？", true);
        tool(sheet, "删除");
    };
    delete_row(1, true, "CJ1");
    sql("update in_kc set in_flag = '1'");
    delete_row(3, true, "XS1");
    delete_row(1, false); // only on approved documents, which keep its name
    EXPECT_EQ(column_of(grid, "p_name"), "12' 茶 水");

    // While a twin has the name, the note needs neither of them.
    sql("insert into product (p_name) values ('水')");
    fill(sheet, "sle_name", "\n");
    // Row 1 is the new 水, which may go because id 1 has the same name. That leaves id 1, now in
    // row 2, as the last 水, and XS1 holds it.
    delete_row(1, false);
    delete_row(2, true, "XS1");
    EXPECT_EQ(sql("select id, p_name from product order by id"), "1|水; 2|12' 茶");
}

TEST_F(Products, AreTypedInOneAfterAnother) {
    const QString longest = QString(254, u'可') + "𠮷"; // 255 characters in 256 UTF-16 units
    script.dialog("w_productadd", [&](QWidget* form) {
        script.message("商品名称不能为空");
        click(form, "cb_3");

        // Enter goes from name to category, unit, three prices, quantity, unit cost and remark,
        // passing over the value. Down takes the first unit, 瓶; the full-width ２９。５ is read as
        // 29.5, and 4 × 29.5 gives 118.00.
        fill(form, "p_name", "可乐\n新类\n");
        press(Qt::Key_Down);
        type("\n1.5\n\n\n4\n２９。５\n");
        EXPECT_EQ(text_of(form, "p_total"), "118.00");
        type("冰的");
        // cb_3 saves and leaves the form open and empty for another product, while cb_1 saves and
        // closes it.
        click(form, "cb_3");
        EXPECT_EQ(row_of(grid, 1), "可乐|新类|瓶|1.50|||4.00|29.50|118.00|冰的");

        EXPECT_EQ(form->focusWidget(), find(form, "p_name")) << "the next one starts at its name";
        fill(form, "p_name", longest);
        click(form, "cb_1");
        EXPECT_FALSE(form->isVisible());
    });
    tool(sheet, "添加");
    EXPECT_EQ(sql("select p_name, p_sort, p_total from product where id > 3"),
              "可乐|新类|118; " + longest + "|-|-");
}

TEST_F(Products, AListTakesTheEntryThatItHighlights) {
    script.dialog("w_productadd", [&](QWidget* form) {
        // Opened on no entry, the first Down goes to the first.
        for (const auto& [field, downs, taken] :
             {std::tuple("p_sort", 2, "Tom's"), {"p_int", 1, "瓶"}, {"p_int", 1, "箱"}}) {
            // The second pass over p_int opens on 瓶, taken just before, so one Down goes on to 箱.
            find(form, field)->setFocus();
            press(Qt::Key_F4);
            for (int down = 0; down < downs; ++down)
                press(Qt::Key_Down);
            press(Qt::Key_Return);
            EXPECT_EQ(text_of(form, field), taken);
        }
    });
    tool(sheet, "添加");
}

// The value follows a quantity or unit cost typed here, to the fen as a line's amount does; a save
// of anything else keeps the value that the documents left, and the places that the mask hides.
TEST_F(Products, OnlyATypedQuantityOrUnitCostMovesTheValue) {
    // The stored 999 is not 1000.5 × 6.333333, so a value worked out anew would show up.
    sql("update product set p_price = $6.333333 where id = 1;"
        "update product set p_price = $3.33 where id = 3");
    const std::pair<int, QString> edits[] = {{3, "p_content"}, {1, "p_content"}, {1, "p_qty"}};
    for (const auto& [row, field] : edits) {
        script.dialog("w_productadd", [&](QWidget* form) {
            fill(form, field, field == "p_qty" ? "1.5" : "备注");
            click(form, "cb_1");
        });
        double_click_cell(grid, row, "p_name");
    }
    // The remarks leave 999 and the six places of the price alone; the typed quantity gives 1.5 ×
    // 3.33 = 4.995, stored as 5.
    EXPECT_EQ(sql("select p_qty, p_price, p_total from product order by id"),
              "1000.5|6.333333|999; 0|-|-; 1.5|3.33|5");
    EXPECT_EQ(row_of(grid, 1), "龙井茶|绿茶|||||1.50|3.33|5.00|备注");

    // A quantity to more places than money is valued to those of money.
    for (const auto& [money_places, value] : {std::pair{2, "3.35"}, {1, "3.3"}}) {
        // 1.005 × 3.33 = 3.34665, which is 3.35 to two places and 3.3 to one; rounding 3.35 once
        // more would give 3.4. Quantity and value go back to 0 so that the first pass cannot pass
        // for the second.
        sql(QString("update config set qtynum = 3, pricenum = %1;"
                    "update product set p_qty = 0, p_total = 0 where id = 3")
                .arg(money_places));
        restart();
        script.dialog("w_productadd", [&](QWidget* form) {
            fill(form, "p_qty", "1.005\n");
            EXPECT_EQ(text_of(form, "p_total"), value);
            click(form, "cb_1");
        });
        // The fixture's sheet and grid were taken before restart(), so the sheet is opened again.
        double_click_cell(find<u_dw>(open("商品及库存管理"), "dw_1"), 1, "p_name");
        EXPECT_EQ(sql("select p_qty, p_price, p_total from product where id = 3"),
                  QString("1.005|3.33|") + value);
    }
}

TEST_F(Products, ANumberWithSeparatorsCanBeEditedInPlace) {
    script.dialog("w_productadd", [](QWidget* form) {
        EXPECT_EQ(text_of(form, "p_qty"), "1,000.50");
        // Six tabs lead from the name to the quantity. Home and Right put the cursor after the 1,
        // and the typed 2 makes 12,000.50, which is read with its comma.
        type("\t\t\t\t\t\t");
        press(Qt::Key_Home);
        press(Qt::Key_Right);
        type("2\n");
        EXPECT_EQ(text_of(form, "p_qty"), "12,000.50");
    });
    double_click_cell(grid, 3, "p_name");
}

TEST_F(Products, ARefusedEditSaysWhyKeepsTheCursorAndStopsTheSave) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"p_qty", "abc", "不是有效的数字"},
        {"p_qty", "99999999999999", "太大"},
        {"p_qty", "9000000000000", "太大"},
        {"p_inprice", "1.234", "最多2位小数"},
        {"p_sort", QString(51, 'x'), "最多50个字"}};
    for (const auto& [field, text, reason] : cases) {
        script.dialog("w_productadd", [&](QWidget* form) {
            script.message("输入不正确", reason);
            fill(form, field, text + "\n");
            EXPECT_EQ(form->focusWidget()->objectName(), field) << "Enter stays";
            // Enter and the save each refuse the text, so the message is scripted twice.
            script.message("输入不正确", reason);
            click(form, "cb_1");
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->focusWidget(), find(form, field));
            EXPECT_EQ(text_of(form, field), text);
        });
        tool(sheet, "修改");
    }
    EXPECT_EQ(sql("select p_total from product where id = 3"), "1");
}

TEST_F(Products, AFormWhoseRecordChangedOrWentCannotBeSaved) {
    // The passes build on each other: the first changes the record, the second deletes it, and in
    // the third the form is opened from a row whose record is already gone.
    for (const QString meanwhile : {"update product set p_qty = $5", "delete from product", ""}) {
        script.dialog("w_productadd", [&](QWidget* form) {
            sql(meanwhile);
            script.message("保存失败");
            click(form, "cb_1");
        });
        tool(sheet, "修改");
    }
}

TEST_F(Products, AreExportedAndPreviewedAsShown) {
    fill(sheet, "sle_name", "水\n");
    const QString path = folder.filePath("list.xls");
    script.file("请选择文件", folder.filePath("list"));
    tool(sheet, "导出");
    // The name given without an ending is written as list.xls. It holds the one row found for 水
    // and the totals of that row; numbers stay numbers, without the grid's commas, and empty cells
    // are null.
    EXPECT_EQ(read_with_xlrd(path),
              R"([[["商品名称/规格", "所属类别", "计量单位", "预设进价", "零售价", "批发价", )"
              R"("库存数量", "成本价", "总金额", "备注"], )"
              R"(["水", "饮料", null, null, null, null, 1000.5, 2.0, 999.0, null], )"
              R"([null, null, null, null, null, "合计：", 1000.5, null, 999.0, null]]])");

    script.file("请选择文件", folder.filePath("no/such.xls"));
    script.message("导出失败", "no/such.xls");
    tool(sheet, "导出");

    script.dialog("w_dw_print_preview", [](QWidget* preview) {
        EXPECT_EQ(text_of(preview, "st_page"), "第 1 页，共 1 页");
    });
    tool(sheet, "打印");
}

} // namespace
} // namespace tallora
