#pragma once

#include "platform/grid/table_view.h"

#include <QTreeWidget>

namespace tallora {

// The categories as a tree, each exactly once: one whose parent is missing, or that lies in a cycle
// of names, stands at the top. A name that the tree cuts short shows whole in its tooltip.
class uo_treeview final : public QTreeWidget {
    Q_OBJECT

public:
    uo_treeview();

    // Reads the categories anew.
    void ue_gettree();

    // The category last chosen, by a click or by the keys. Each reading marks it again and brings
    // it into view, or marks none while no category has its name; of several that have it, the
    // oldest, which holds their children.
    const QString& chosen() const { return chosen_; }

    // Shows the category chosen through `show` in `grid`, and highlights none once the grid is
    // searched in any other way, typed or advanced, since it is then no longer narrowed to one.
    void narrow(TableView* grid, const std::function<void(const QString&)>& show);

signals:
    // On a click, or on Enter.
    void category_chosen(const QString& name);

private:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    bool narrowing_ = false;
    QString chosen_;
};

// A sheet that lists beside a category tree opens the tree at this share of its width.
inline constexpr double tree_share = 0.25;

// The products of a category and of its direct children.
Condition in_category(const QString& name);

} // namespace tallora
