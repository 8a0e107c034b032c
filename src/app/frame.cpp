/*
 * Builds the program's main window: a table maps class names to sheet factories, and the menus are
 * filled from it. make_frame hands that table to the frame, then adds the menus one by one through
 * small helpers. A sheet item takes its picture and title from the table and opens its sheet by
 * class name through g_window_mdi; a dialog item constructs its dialog on the click and runs it
 * modally. The helpers look up g_window_mdi while the menus are being built, so the frame has to
 * be constructed before the first of them runs.
 */
#include "app/frame.h"

#include "catalogue/w_pds_int.h"
#include "catalogue/w_product.h"
#include "catalogue/w_product_sort.h"
#include "import/w_import.h"
#include "partners/partner_windows.h"
#include "purchasing/purchasing.h"
#include "reports/report_sheet.h"
#include "sales/sales.h"
#include "sales/w_saleprint.h"
#include "settings/w_about.h"
#include "settings/w_mb.h"
#include "settings/w_setup.h"
#include "settings/w_sms.h"
#include "shell/look.h"

#include <QActionGroup>
#include <QMenuBar>

namespace tallora {
namespace {

// Each instantiation is a plain function with the same signature, so one table column can hold the
// factories of unrelated sheet classes. The sheet is made only when the function is called, not
// when the table is built.
template <typename Sheet>
u_sheet_ancestor_toolbar* create() {
    return new Sheet;
}

std::vector<SheetClass> sheet_classes() {
    return {
        {"w_product", products.key, "system_res.dll:189", create<w_product>},
        {"w_product_sort", "商品分类设置", "category.ico", create<w_product_sort>},
        {"w_supplier", suppliers.key, "system_res.dll:255", create<w_supplier>},
        {"w_customer", customers.key, "system_res.dll:329", create<w_customer>},
        {"w_buyin", "进货管理", "user.ico", create<w_buyin>},
        {"w_buyinadd", purchase_receipts.entry_key, "system_res.dll:336", create<w_buyinadd>},
        {"w_sale", "销售管理", "customer.ico", create<w_sale>},
        {"w_saleadd", delivery_notes.entry_key, "system_res.dll:276", create<w_saleadd>},
        {"w_buyinreport", "采购进货报表", "report_in.ico", create<w_buyinreport>},
        {"w_salereport", "销售出库报表", "report_out.ico", create<w_salereport>},
        {"w_mb", "打印模板设计", "design.ico", create<w_mb>},
    };
}

// The class name must be one that sheet_classes lists, since both the picture and the title come
// from that entry.
void add_sheet(QMenu* menu, const QString& class_name, Handler open) {
    const SheetClass& kind = g_window_mdi->sheet_class(class_name);
    menu->addAction(picture(kind.picture_name), kind.key, std::move(open));
}

void add_sheets(QMenu* menu, const QStringList& class_names) {
    // The name is captured by copy because the loop's reference is gone by the time the item is
    // clicked.
    for (const QString& name : class_names)
        add_sheet(menu, name, [name] { g_window_mdi->wf_open_sheet(name); });
}

// Starts a document, as "添加" of its list does: an empty entry sheet would offer steps that have
// nothing to act on. One that is being typed is only brought forward, lest the menu drop it.
void add_entry(QMenu* menu, const DocumentKind& kind) {
    // The capture refers to the kind itself and not to the parameter, so the kind must live as
    // long as the menu.
    add_sheet(menu, kind.entry_class, [&kind] {
        if (EntrySheet& sheet = EntrySheet::open(kind); !sheet.is_editable())
            sheet.ue_new();
    });
}

template <typename Dialog>
void add_dialog(QMenu* menu, const QString& title, const QString& picture_name) {
    menu->addAction(picture(picture_name), title, [] { Dialog().exec(); });
}

// For the note in the entry sheet; off while that holds no stored one.
void add_sale_print(QMenu* menu) {
    // The sheet is looked up at each call and no pointer to it is kept, as the user may close it
    // in between. With no entry sheet open, or with one whose document is still being added, the
    // result is empty.
    const auto number = [] {
        const auto* sheet =
            g_window_mdi->u_tabstrip->of_find_item<EntrySheet>(delivery_notes.entry_key);
        return sheet ? sheet->stored_number() : QString();
    };
    QAction* item = menu->addAction(picture("print.ico"), "销售单打印",
                                    [number] { w_saleprint::open_for(number()); });
    item->setEnabled(false);
    // The item is the context object, so the connection ends with the menu. Each change of the
    // sheets asks for the number again.
    QObject::connect(g_window_mdi->u_tabstrip, &uo_qmvts_container::sheets_changed, item,
                     [item, number] { item->setEnabled(!number().isEmpty()); });
}

void add_themes(QMenu* menu) {
    auto* choices = new QActionGroup(menu);
    // Themes count from 1 and the array from 0, so theme 1 takes its name from themes[0]. The
    // number is captured by value and is the one that wf_change_theme receives.
    for (int theme = 1; theme <= int(std::size(themes)); ++theme) {
        QAction* item =
            menu->addAction(themes[theme - 1].name, [theme] { wf_change_theme(theme); });
        item->setCheckable(true);
        item->setChecked(theme == gi_theme);
        // The group is exclusive by default, so a click moves the check mark by itself; gi_theme
        // is read here only for the first mark.
        choices->addAction(item);
    }
}

} // namespace

std::unique_ptr<w_main> make_frame() {
    auto frame = std::make_unique<w_main>(sheet_classes());
    QMenuBar* bar = frame->menuBar();

    QMenu* records = bar->addMenu("基础资料(&B)");
    add_sheets(records, {"w_product", "w_product_sort"});
    add_dialog<w_pds_int>(records, "计量单位设置", "units.ico");
    records->addSeparator();
    add_sheets(records, {"w_supplier", "w_customer"});
    records->addSeparator();
    add_dialog<w_import>(records, "数据导入", "import.ico");

    QMenu* buying = bar->addMenu("进货(&J)");
    add_sheets(buying, {"w_buyin"});
    add_entry(buying, purchase_receipts);

    QMenu* selling = bar->addMenu("销售(&X)");
    add_sheets(selling, {"w_sale"});
    add_entry(selling, delivery_notes);
    add_sale_print(selling);

    add_sheets(bar->addMenu("报表(&R)"), {"w_buyinreport", "w_salereport"});

    QMenu* system = bar->addMenu("系统(&S)");
    add_dialog<w_setup>(system, "系统设置", "config.ico");
    add_sheets(system, {"w_mb"});
    add_dialog<w_sms>(system, "短信设置", "sms.ico");
    add_themes(system->addMenu(picture("theme.ico"), "界面颜色"));
    system->addSeparator();
    add_dialog<w_about>(system, "关于", "about.ico");
    // The raw pointer stays valid after the return, because moving the unique_ptr does not move
    // the window.
    system->addAction(picture("close.ico"), "退出", frame.get(), &QWidget::close);
    return frame;
}

} // namespace tallora
