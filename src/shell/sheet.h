#pragma once

#include "shell/controls.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <QToolBar>

namespace tallora {

// The base of every sheet: a page of a tab strip, with its toolbar above the controls in `body`.
class u_sheet_ancestor_toolbar : public QWidget {
    Q_OBJECT

public:
    // Called once, when the sheet has its tab and is in front.
    virtual void ue_open() {}

signals:
    // Closes the sheet. It is destroyed once the current handler has returned.
    void ue_exit();

    // The sheet shows something else now, and the frame's menu may have to follow.
    void state_changed();

protected:
    u_sheet_ancestor_toolbar();

    QAction* wf_add_toolbar_item(const QString& text, const QString& picture_name, Handler event);
    void add_close_item();
    void of_setenabled(const QString& text, bool enabled);

    QToolBar* const uo_toolbar;
    QVBoxLayout* const body;
};

// Sheets as tabs, one for each key. A sheet's key is its tab's text.
class uo_qmvts_container : public QTabWidget {
    Q_OBJECT

public:
    uo_qmvts_container();

    // Takes the sheet and brings it to the front.
    void of_add_item(const QString& key, const QString& picture_name,
                     u_sheet_ancestor_toolbar* sheet);

    // The sheet open under the key, as whatever the caller needs of it; null if there is none.
    template <typename Sheet = u_sheet_ancestor_toolbar>
    Sheet* of_find_item(const QString& key) const {
        for (int tab = 0; tab < count(); ++tab)
            if (tabText(tab) == key)
                return dynamic_cast<Sheet*>(widget(tab));
        return nullptr;
    }

signals:
    // A sheet has closed or changed its state.
    void sheets_changed();

private:
    void of_remove_item(int tab);
};

} // namespace tallora
