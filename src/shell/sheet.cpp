/*
 * Gives sheets their toolbar and keeps them as tabs. A sheet does not remove itself: its close
 * item emits ue_exit, and the container that took the sheet finds its tab and drops it. A sheet's
 * state_changed is passed on as sheets_changed, which a removal emits too, so a listener needs to
 * watch only the container.
 */
#include "shell/sheet.h"

#include "shell/look.h"

namespace tallora {

u_sheet_ancestor_toolbar::u_sheet_ancestor_toolbar()
    : uo_toolbar(make<QToolBar>("uo_toolbar")), body(new QVBoxLayout(this)) {
    setAutoFillBackground(true);
    uo_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    uo_toolbar->setIconSize({20, 20});
    body->setContentsMargins(6, 2, 6, 6);
    body->setSpacing(4);
    body->addWidget(uo_toolbar);
}

QAction* u_sheet_ancestor_toolbar::wf_add_toolbar_item(const QString& text,
                                                       const QString& picture_name, Handler event) {
    QAction* item = uo_toolbar->addAction(picture(picture_name), text, std::move(event));
    // Tab can reach the button, but a click leaves the focus where it was.
    uo_toolbar->widgetForAction(item)->setFocusPolicy(Qt::TabFocus);
    // Tab goes from cell to cell in a grid, so the toolbar is a long way off for a typist.
    if (text == "保存")
        item->setShortcut(QKeySequence::Save);
    else if (text == "新增" || text == "添加")
        item->setShortcut(QKeySequence::New);
    // Built after the shortcut is set: "保存 Ctrl+S". Without a shortcut, trimming drops the
    // trailing space.
    item->setToolTip((text + " " + item->shortcut().toString()).trimmed());
    return item;
}

void u_sheet_ancestor_toolbar::add_close_item() {
    wf_add_toolbar_item("关闭", "close.ico", [this] { emit ue_exit(); });
}

// Items are matched by their exact text; a text that matches none changes nothing.
void u_sheet_ancestor_toolbar::of_setenabled(const QString& text, bool enabled) {
    for (QAction* item : uo_toolbar->actions())
        if (item->text() == text)
            item->setEnabled(enabled);
}

uo_qmvts_container::uo_qmvts_container() {
    setObjectName("u_tabstrip");
    setDocumentMode(true);
    connect(this, &QTabWidget::tabCloseRequested, this, &uo_qmvts_container::of_remove_item);
}

void uo_qmvts_container::of_add_item(const QString& key, const QString& picture_name,
                                     u_sheet_ancestor_toolbar* sheet) {
    const int tab = addTab(sheet, picture(picture_name), key);
    setTabToolTip(tab, key);
    setCurrentIndex(tab);
    // The index is looked up when the sheet closes, as it shifts: tab 3 becomes tab 2 once an
    // earlier one is gone.
    connect(sheet, &u_sheet_ancestor_toolbar::ue_exit, this,
            [this, sheet] { of_remove_item(indexOf(sheet)); });
    connect(sheet, &u_sheet_ancestor_toolbar::state_changed, this,
            &uo_qmvts_container::sheets_changed);
    // Comes last, so that a state_changed emitted while opening already reaches the container's
    // listeners.
    sheet->ue_open();
}

// The next tab comes to the front or, if there is none, the one before.
void uo_qmvts_container::of_remove_item(int tab) {
    // Fetched before removeTab, after which the index means another tab. Deletion is deferred
    // because the sheet's own handler may still be running.
    widget(tab)->deleteLater();
    removeTab(tab);
    emit sheets_changed();
}

} // namespace tallora
