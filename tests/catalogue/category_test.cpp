/*
 * Tests the category tree and its editable grid, then the dialog for units of measure. Categories
 * refer to their parent by name, so many cases turn on odd, repeated or missing names. Most tests
 * insert rows, open a sheet, act on it and compare the tree or the table with what is expected.
 * Expected messages and answers are queued before the action that brings them up, and refuse()
 * makes the named database operation fail until it is called with an empty text.
 */
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "schema/catalogue_grids.h"
#include "support/shop.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

namespace tallora {
namespace {

// Writes a tree as one line, depth first, with children in brackets after their parent: "a(b c)
// d". A nameless item adds an empty string, which shows only as an extra space.
QString outline(const QTreeWidgetItem* parent) {
    QStringList items;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QString children = outline(parent->child(i));
        items << parent->child(i)->text(0) + (children.isEmpty() ? "" : "(" + children + ")");
    }
    return items.join(' ');
}

class Categories : public Shop {
protected:
    // The rows go in before the sheet opens, so its first reading already shows them. The text is
    // appended to the statement as it is, so a caller can add a second statement after the values.
    void start_with(const QString& values) {
        sql("insert into Product_Sort (lvname, lvprt) values " + values);
        sheet = open("商品分类设置");
        grid = find<u_dw>(sheet, "dw_1");
    }

    QString tree() const { return outline(find<QTreeWidget>(sheet, "tv_2")->invisibleRootItem()); }
    static QString stored() { return sql("select lvname, lvprt from Product_Sort order by id"); }

    QWidget* sheet = nullptr;
    u_dw* grid = nullptr;
};

TEST_F(Categories, TheTreeShowsEachExactlyOnce) {
    start_with("('child', 'a'), ('a', '顶级'), ('orphan', 'gone'), ('under', 'x'), ('x', 'y'),"
               "('y', 'x'), ('self', 'self'), ('a', 'a'), ('顶级', '顶级'), (null, null)");
    // A missing parent puts "orphan" at the top. The circle of x and y is broken by showing both
    // there, "under" staying below x. The second "a", its own parent by name, goes below the
    // first. The nameless row is the space at the end.
    EXPECT_EQ(tree(), "a(child a) orphan x(under) y self 顶级 ");
}

TEST_F(Categories, ATreeBesideAListOpensAtAQuarterOfItAndShowsANameThatItCutsInItsTooltip) {
    const QString long_name(50, u'杂');
    sql("insert into Product_Sort (lvname, lvprt) values ('茶', '顶级'), ('" + long_name +
        "', '顶级')");
    for (const QString key : {"采购进货报表", "销售出库报表", "商品及库存管理"}) {
        auto* tree = find<QTreeWidget>(open(key), "tv_2");
        // The widths are settled only once the pending layout events have been handled.
        QApplication::processEvents();
        EXPECT_NEAR(tree->width(), tree->parentWidget()->width() / 4, 1) << key.toStdString();
    }
    auto* tree = find<QTreeWidget>(front_sheet(), "tv_2");
    for (const QString& name : {QString("茶"), long_name}) {
        const QRect place = tree->visualItemRect(tree->findItems(name, Qt::MatchExactly).at(0));
        // No pointer rests on the item, so the tooltip request is sent by hand, at the middle of
        // the item.
        QHelpEvent help(QEvent::ToolTip, place.center(),
                        tree->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(tree->viewport(), &help);
        // The short name fits and must give no tooltip. It comes first, while no other tip is
        // showing.
        EXPECT_EQ(QToolTip::text(), name == long_name ? name : "");
    }
}

TEST_F(Categories, AnEndlessChainDoesNotBreakTheTree) {
    // Makes one chain of 30001 categories, each number below the one before, which a tree
    // following it level by level would nest as deeply.
    start_with("('0', '顶级'); with recursive n(i) as (select 1 union all select i + 1 from n "
               "where i < 30000)"
               " insert into Product_Sort (lvname, lvprt) select i, i - 1 from n");
    // The chain is cut and its pieces stand at the top: 30001 = 300 × 100 + 1, so pieces of 100
    // levels make 301.
    EXPECT_EQ(find<QTreeWidget>(sheet, "tv_2")->topLevelItemCount(), 301);
}

TEST_F(Categories, AreAddedUnderTheClickedOneUnlessASiblingHasTheName) {
    start_with("('饮料', '顶级'), ('茶', '饮料')");
    script.message("请先在左边选中一个分类后再添加");
    tool(sheet, "添加选中下级");

    click_category(sheet, "饮料");
    script.dialog("w_product_sortadd", [&](QWidget* dialog) {
        // The four names are tried in one dialog, which must stay open after each failure. Spaces
        // at the ends are dropped before checking, so " 茶 " clashes with its sibling; the 51
        // characters fail only when stored.
        const std::pair<QString, QString> tries[] = {{" ", "名称不能为空"},
                                                     {" 茶 ", "茶已存在"},
                                                     {QString(51, 'x'), "添加失败"},
                                                     {"水  ", "增加成功"}};
        for (const auto& [name, answer] : tries) {
            script.message(answer);
            fill(dialog, "sle_name", name + "\n");
        }
        EXPECT_FALSE(dialog->isVisible()) << "closed once added";
    });
    tool(sheet, "添加选中下级");
    script.dialog("w_product_sortadd", [&](QWidget*) {
        script.message("增加成功");
        // The same name is accepted here, because at the top level it has no sibling called so.
        type("茶\n");
    });
    tool(sheet, "添加一级分类");
    EXPECT_EQ(tree(), "饮料(茶 水) 茶");
}

// After each reading the tree marks the category that "添加选中下级" adds under, and the dialog
// names it.
TEST_F(Categories, TheTreeKeepsMarkingTheCategoryThatANewOneGoesUnder) {
    start_with("('食品', '顶级'), ('零食', '食品'), ('饮料', '顶级'), ('零食', '饮料')");
    const auto* view = find<QTreeWidget>(sheet, "tv_2");
    // Gives the marked item as "parent/name". The current item and the selection must agree;
    // "unclear" shows that they have come apart.
    const auto marked = [&] {
        const QTreeWidgetItem* item = view->currentItem();
        const QList<QTreeWidgetItem*> selected = view->selectedItems();
        if (!item || selected != QList{view->currentItem()})
            return QString(selected.isEmpty() && !item ? "none" : "unclear");
        return (item->parent() ? item->parent()->text(0) + "/" : "") + item->text(0);
    };
    const auto add = [&](const QString& button, const QString& parent, const QString& name) {
        script.dialog("w_product_sortadd", [&](QWidget* dialog) {
            EXPECT_EQ(text_of(dialog, "st_parent"), parent);
            script.message("增加成功");
            fill(dialog, "sle_name", name + "\n");
        });
        tool(sheet, button);
    };

    click_category(sheet, "零食");
    add("添加选中下级", "零食", "巧克力");
    // The new row stores only the name "零食" as its parent, which fits both categories, so the tree
    // has to settle on one.
    EXPECT_EQ(marked(), "食品/零食") << "of two of a name, the oldest, which holds the children";
    add("添加一级分类", top_level, "茶");
    EXPECT_EQ(marked(), "食品/零食");
    EXPECT_EQ(tree(), "食品(零食(巧克力)) 饮料(零食) 茶");

    click_category(sheet, "茶");
    // Clicking in the tree chooses the parent for new categories; deleting works on the grid's
    // row, so that one is highlighted separately.
    grid->highlight(grid->rows.find("lvname", QString("茶")));
    script.question("确定删除吗？", true);
    tool(sheet, "删除");
    EXPECT_EQ(marked(), "none");
    // The chosen name outlives its category: the dialog still offers "茶" although the tree has
    // nothing to mark.
    add("添加选中下级", "茶", "绿茶");
    EXPECT_EQ(marked(), "none");
    add("添加一级分类", top_level, "茶");
    EXPECT_EQ(marked(), "茶") << "marked again once a category has its name";
}

TEST_F(Categories, AreEditedInTheGridAndDeletedOnlyWhileUnused) {
    start_with("('饮料', '顶级')");
    // The product uses the name before the category exists, so the new category counts as used as
    // soon as it is saved.
    sql("insert into product (p_sort) values ('茶')");
    tool(sheet, "新增");
    type("茶\t饮料");
    script.message("保存成功");
    tool(sheet, "保存");
    EXPECT_EQ(tree(), "饮料(茶)");

    script.message("该分类下有商品资料调不能删除");
    tool(sheet, "删除");
    // Without the table, the check for products can't run. The deletion must then fail with an
    // error instead of taking the category for unused.
    sql("alter table product rename to gone");
    script.message("删除失败", "product");
    tool(sheet, "删除");

    sql("alter table gone rename to product; delete from product");
    // Left unsaved, so that the failed deletion below can be seen to keep the typed text.
    type("叶");
    refuse("delete on Product_Sort");
    script.question("确定删除吗？", true);
    script.message("删除失败");
    tool(sheet, "删除");
    EXPECT_TRUE(row_of(grid, 2).contains("叶")) << "the row and what was typed are still there";
    refuse("");
    // The highlight moves to the remaining row after the first deletion, so the second round
    // removes that one without a click.
    for (const QString left : {"饮料", ""}) {
        script.question("确定删除吗？", true);
        tool(sheet, "删除");
        EXPECT_EQ(tree(), left);
    }
    // The grid is empty now. No question or message is queued, since none may appear.
    tool(sheet, "删除");
}

TEST_F(Categories, TheirExportCanBeImportedToReplaceThem) {
    start_with("('饮料', '顶级'), ('8\" 茶', '饮料'), ('水', '饮料')");
    const QString path = folder.filePath("sorts.xls");
    script.file("导出文件", path);
    script.message("导出成功" + path);
    tool(sheet, "导出");
    // The export is tab-separated GBK text with CRLF line ends. The field holding a quote is
    // quoted and its quote doubled.
    EXPECT_EQ(
        read_file(path, 999),
        to_gbk(u"分类名称\t上级分类名称\r\n饮料\t顶级\r\n\"8\"\" 茶\"\t饮料\r\n水\t饮料\r\n"));

    // Changes the stored rows so that they differ from the file, and puts a product in "水".
    sql("update Product_Sort set lvname = '旧'; insert into product (p_sort) values ('水')");
    script.file("选择XLS", path);
    tool(sheet, "导入");
    // Row 3 is the imported "水". It can be taken out although a product uses that name, since the
    // row is only pending.
    right_click_cell(grid, 3, "lvname");
    script.question("确定删除吗？", true);
    tool(sheet, "删除");
    EXPECT_EQ(stored(), "旧|顶级; 旧|饮料; 旧|饮料") << "a pending import writes nothing";

    refuse("delete on Product_Sort");
    script.message("删除旧分类失败");
    // Saving first deletes the old categories. When that fails the import stays pending, so the
    // same button succeeds once deleting works again.
    tool(sheet, "保存");
    refuse("");
    script.message("保存成功");
    tool(sheet, "保存");
    EXPECT_EQ(stored(), "饮料|顶级; 8\" 茶|饮料");
}

TEST_F(Categories, AFileThatCannotBeReadWholeReplacesNothing) {
    start_with("('饮料', '顶级')");
    const std::tuple<QString, QString, QString> cases[] = {
        {folder.filePath("none.xls"), "文件不存在或已经打开", "none.xls"},
        {write("new.xls", "PK\x03\x04...."), "文件无效", "xlsx"},
        {write("long.xls", "name\nok\tx\n" + QByteArray(51, 'x')), "文件无效", "第3行第1列"}};
    for (const auto& [path, message, reason] : cases) {
        script.file("选择XLS", path);
        script.message(message, reason, "错误提示");
        tool(sheet, "导入");
        EXPECT_EQ(grid->rows.row_count(), 0);
        // The failed import has emptied the grid but isn't pending, so saving succeeds and leaves
        // the stored category in place.
        script.message("保存成功");
        tool(sheet, "保存");
        EXPECT_EQ(stored(), "饮料|顶级");
    }
}

using Units = Shop;

TEST_F(Units, AreAddedChangedAndDeletedWithoutBeingReadAgain) {
    script.dialog("w_pds_int", [&](QWidget* dialog) {
        for (const QString name : {"瓶", "盒"}) {
            click(dialog, "cb_3");
            type(name);
        }
        // Enter goes down to the unit below, the grid's only column being the one typed into.
        auto* grid = find<u_dw>(dialog, "dw_1");
        click_cell(grid, 1, "pname");
        type("\n箱\n");
        EXPECT_EQ(column_of(grid, "pname"), "瓶 箱");
        script.message("保存成功");
        click(dialog, "cb_1");
        // Typing after the click adds to the cell, making "箱子". Up then leaves the cell, which
        // ends the edit and makes row 1 the one to be deleted below.
        click_cell(grid, 2, "pname");
        type("子");
        press(Qt::Key_Up);
        refuse("update on pds_int");
        script.message("保存失败", "refused");
        click(dialog, "cb_1");

        refuse("delete on pds_int");
        script.question("确定删除吗？", true);
        script.message("删除失败");
        click(dialog, "cb_4");
        EXPECT_EQ(sql("select pname from pds_int"), "瓶; 箱");
        refuse("");
        // Both refused changes are still pending, so this one save renames "箱" and deletes "瓶".
        script.message("保存成功");
        click(dialog, "cb_1");

        click(dialog, "cb_3");
        // The dialog closes with this row unsaved, and the check below shows that it is dropped.
        type("never saved");
    });
    open("计量单位设置");
    EXPECT_EQ(sql("select pname from pds_int"), "箱子");
}

TEST_F(Units, OneThatAnotherCopyDeletedOrChangedFirstIsReportedOnceAndKeepsNoSaveFromWriting) {
    const std::pair<QString, QString> cases[] = {
        {"delete from pds_int where pname = '个'", "瓶; 箱"},
        {"update pds_int set pname = '件' where pname = '个'", "件; 瓶; 箱"}};
    for (const auto& [other_copy, left] : cases) {
        // Each round starts from the same two units, since the one before has changed the table.
        sql("delete from pds_int; insert into pds_int (pname) values ('个'), ('瓶')");
        script.dialog("w_pds_int", [&](QWidget* dialog) {
            // Runs after the dialog has read its rows, so the grid still holds "个" as it was.
            sql(other_copy);
            click_cell(find<u_dw>(dialog, "dw_1"), 1, "pname");
            script.question("确定删除吗？", true);
            script.message("删除失败", "已被删除或被他人修改");
            click(dialog, "cb_4");
            click(dialog, "cb_3");
            type("箱");
            // Only success is queued: the conflict was reported when deleting and must not come up
            // again. The other copy's "件" survives, and "箱" is stored in both rounds.
            script.message("保存成功");
            click(dialog, "cb_1");
        });
        open("计量单位设置");
        EXPECT_EQ(sql("select pname from pds_int order by pname"), left)
            << other_copy.toStdString();
    }
}

} // namespace
} // namespace tallora
