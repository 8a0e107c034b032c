#pragma once

#include "platform/grid/row_store.h"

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

    // Highlights no category, once the list beside is no longer narrowed to the one chosen.
    void forget_choice();

signals:
    // On a click, or on Enter.
    void category_chosen(const QString& name);

private:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};

// A sheet that lists beside a category tree opens the tree at this share of its width.
inline constexpr double tree_share = 0.25;

// The products of a category and of its direct children.
Condition in_category(const QString& name);

} // namespace tallora
