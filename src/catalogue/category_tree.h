#pragma once

#include "platform/grid/row_store.h"

#include <QTreeWidget>

namespace tallora {

// The categories as a tree, each exactly once: one whose parent is missing, or that lies in a cycle
// of names, stands at the top.
class uo_treeview final : public QTreeWidget {
    Q_OBJECT

public:
    uo_treeview();

    // Reads the categories anew.
    void ue_gettree();

signals:
    // On a click, or on Enter.
    void category_chosen(const QString& name);

private:
    void keyPressEvent(QKeyEvent* event) override;
};

// The products of a category and of its direct children.
Condition in_category(const QString& name);

} // namespace tallora
