/*
 * Holds the open sheets as tabs of one main window and opens them by class name. The name leads to
 * an entry of the table given at construction, and the entry's key tells whether a tab is open
 * already. The global frame pointer is set and cleared with the window's life.
 */
#include "shell/w_main.h"

#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace tallora {

w_main::w_main(std::vector<SheetClass> sheet_classes)
    : u_tabstrip(new uo_qmvts_container), sheet_classes_(std::move(sheet_classes)) {
    setObjectName("w_main");
    setWindowTitle("Tallora 店铺管理");
    u_tabstrip->setTabsClosable(true);
    setCentralWidget(u_tabstrip);
    // Each side is limited by itself: an available area of 1280 by 800 gives 1272 by 760, while
    // 1920 by 1080 leaves 1366 by 800.
    resize(QSize(1366, 800).boundedTo(screen()->availableSize() - QSize(8, 40)));
    g_window_mdi = this;
}

w_main::~w_main() {
    g_window_mdi = nullptr;
}

const SheetClass& w_main::sheet_class(const QString& name) const {
    // For an unknown name the index equals the table's size, so at() throws std::out_of_range.
    return sheet_classes_.at(std::ranges::find(sheet_classes_, name, &SheetClass::name) -
                             sheet_classes_.begin());
}

u_sheet_ancestor_toolbar* w_main::wf_open_sheet(const QString& class_name) {
    const SheetClass& kind = sheet_class(class_name);
    // Tabs are found by key, not by name, so two classes with one key would share a tab.
    u_sheet_ancestor_toolbar* sheet = u_tabstrip->of_find_item(kind.key);
    if (sheet) {
        u_tabstrip->setCurrentWidget(sheet);
    } else {
        sheet = kind.create();
        sheet->setObjectName(kind.name);
        sheet->setWindowTitle(kind.key);
        u_tabstrip->of_add_item(kind.key, kind.picture_name, sheet);
    }
    return sheet;
}

// What shows through while no sheet is open.
void w_main::paintEvent(QPaintEvent*) {
    if (u_tabstrip->count() > 0)
        return;
    QPainter painter(this);
    const QPoint centre = rect().center();
    // The icon's lower edge lies at the window's centre; the text begins 12 pixels below it.
    windowIcon().paint(&painter, QRect(centre - QPoint(48, 96), QSize(96, 96)));
    painter.setPen(palette().placeholderText().color());
    painter.drawText(QRect(0, centre.y() + 12, width(), 40), Qt::AlignHCenter,
                     "请从上方的菜单选择要做的事");
}

} // namespace tallora
