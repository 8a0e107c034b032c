/*
 * Shows the product categories as a tree and lets a click or Enter in it narrow a grid. Categories
 * are stored flat, each with its own name and its parent's, so parents_of turns names into row
 * numbers and cuts whatever would not form a tree. ue_gettree then builds the items from those
 * numbers and marks the name in chosen_ again. narrow ties the tree to a grid in both directions,
 * with narrowing_ telling the tree's own searches from others.
 */
#include "catalogue/category_tree.h"

#include "platform/core/error.h"
#include "schema/catalogue_grids.h"
#include "shell/globals.h"
#include "shell/look.h"
#include "shell/messages.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QToolTip>
#include <algorithm>

namespace tallora {
namespace {

// Qt's tree recurses once for each level, so a chain of categories is cut at this depth.
constexpr int deepest = 100;

// Where a walk up from a row ends: at 0, the top; at the row itself; or short of both.
int climb(const std::vector<int>& parents, int row) {
    // With parents 3→2→1→0, climbing from row 3 gives 0. With 1→2→1, climbing from row 1 gives 1.
    // A row that merely hangs from that cycle meets neither end and stops at the depth limit with
    // some other row.
    int above = parents[row];
    for (int depth = 1; above != 0 && above != row && depth < deepest; ++depth)
        above = parents[above];
    return above;
}

// For each row, the row of its parent or 0. Of several categories with one name, the oldest has
// the children.
std::vector<int> parents_of(const RowStore& categories) {
    const int count = categories.row_count();
    QHash<QString, int> rows_by_name;
    // Counting down lets the lowest row win, since insert replaces an earlier entry: of rows 2 and
    // 5 with one name, 2 remains.
    for (int row = count; row >= 1; --row)
        rows_by_name.insert(categories.text(row, "lvname"), row);
    // With these two names gone, the lookup below yields 0 for a parent of either, which puts the
    // category at the top.
    rows_by_name.remove(top_level);
    rows_by_name.remove("");

    std::vector<int> parents(count + 1);
    for (int row = 1; row <= count; ++row)
        parents[row] = rows_by_name.value(categories.text(row, "lvprt"));

    // The cycles are judged on a copy. Were 1→2→1 cut in place, row 1 would go to the top and row
    // 2 would then seem to be properly below it; on the copy both go to the top.
    const std::vector<int> named = parents;
    for (int row = 1; row <= count; ++row)
        if (climb(named, row) == row)
            parents[row] = 0;
    // Once the cycles are cut, only chains that are too long remain, and here the changed parents
    // are used on purpose. In a chain of 150 stored from the top down, row 101 is cut, and rows
    // 102 to 150 stay below it.
    for (int row = 1; row <= count; ++row)
        if (climb(parents, row) != 0)
            parents[row] = 0;
    return parents;
}

} // namespace

uo_treeview::uo_treeview() {
    setObjectName("tv_2");
    setAccessibleName("商品分类");
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIndentation(16);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](const QTreeWidgetItem* item) { emit category_chosen(item->text(0)); });
    // An empty selection leaves chosen_ as it was, so the name outlives the clear() in ue_gettree.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (const QTreeWidgetItem* category = selectedItems().value(0))
            chosen_ = category->text(0);
    });
    ue_gettree();
}

void uo_treeview::ue_gettree() {
    // Read before the old tree is cleared, so a failed read leaves that tree standing.
    RowStore categories(d_sort);
    if (!attempt(read_failure, [&] { categories.retrieve(sqlca); }))
        return;
    clear();
    const QIcon closed = picture("Folderclose.ico");
    const QIcon open = picture("Folderopen.ico");
    // The invisible root takes index 0, so the items line up with rows that count from 1, and a
    // parent of 0 adds to the top level.
    std::vector<QTreeWidgetItem*> items{invisibleRootItem()};
    for (int row = 1; row <= categories.row_count(); ++row) {
        items.push_back(new QTreeWidgetItem({categories.text(row, "lvname")}));
        items.back()->setIcon(0, closed);
    }
    const std::vector<int> parents = parents_of(categories);
    for (int row = 1; row <= categories.row_count(); ++row) {
        items[parents[row]]->addChild(items[row]);
        if (parents[row] != 0)
            items[parents[row]]->setIcon(0, open);
    }
    expandAll();
    // The search skips the root. Marking the item does not emit category_chosen, so a new reading
    // of the tree starts no search in the grid.
    const auto marked = std::ranges::find_if(items.begin() + 1, items.end(),
                                             [&](auto* item) { return item->text(0) == chosen_; });
    if (marked != items.end()) {
        setCurrentItem(*marked);
        scrollToItem(*marked);
    }
}

void uo_treeview::narrow(TableView* grid, const std::function<void(const QString&)>& show) {
    // The flag is set while `show` runs, so a query_replaced raised by this very search does not
    // clear the mark. It is put back even if `show` throws.
    connect(this, &uo_treeview::category_chosen, grid, [this, show](const QString& name) {
        const QScopedValueRollback choosing(narrowing_, true);
        show(name);
    });
    connect(grid, &TableView::query_replaced, this, [this] {
        if (!narrowing_) {
            setCurrentItem(nullptr);
            clearSelection();
            // Cleared by hand, because the selection handler ignores an empty selection.
            chosen_.clear();
        }
    });
}

void uo_treeview::keyPressEvent(QKeyEvent* event) {
    if (currentItem() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        emit category_chosen(currentItem()->text(0));
    else
        QTreeWidget::keyPressEvent(event);
}

bool uo_treeview::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTreeWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect place = visualRect(index);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = place;
    if (index.isValid() &&
        itemDelegateForIndex(index)->sizeHint(option, index).width() > place.width())
        QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), place);
    else
        QToolTip::hideText();
    return true;
}

// The name is bound twice: once as the category itself, once as the parent whose children are
// sought. Products of grandchildren are not included.
Condition in_category(const QString& name) {
    return {"p_sort in (select ? union select lvname from Product_Sort where lvprt = ?)",
            {name, name}};
}

} // namespace tallora
