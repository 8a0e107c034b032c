/*
 * Lets the user preview and manage the print templates of two kinds of document. The list's row is
 * the index into kinds, and chosen() and wf_setprint() depend on that. Choosing a row loads the
 * stored template and prints the newest document into preview_, which both the page view and the
 * print button use. Design and import store a template first and then redraw through
 * wf_setprint(); export and delete work on the stored template alone.
 */
#include "settings/w_mb.h"

#include "documents/print_copy.h"
#include "documents/templates.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/print/designer.h"
#include "schema/document_tables.h"
#include "shell/file_dialogs.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/w_dw_print_preview.h"

#include <QDir>
#include <QEvent>
#include <QListWidget>

namespace tallora {
namespace {

// 16 MiB, the limit given to read_file() on import.
constexpr qint64 largest_template = 16 << 20;
// These must match the toolbar captions, by which of_setenabled() finds the items. Printing is
// left out because it needs a preview, not a chosen row.
constexpr auto template_items = {"设计", "导入", "导出", "删除"};

constexpr struct {
    const PrintDefinition& (*print)();
    const DocumentTables& tables;
} kinds[] = {{d_buyinprint, purchase_tables}, {d_saleprint, sales_tables}};

// The greatest number in text order. max() gives one row even for an empty table, with null in it.
QString newest_number(const DocumentTables& tables) {
    Statement newest = sqlca.prepare("select max(" + tables.id + ") from " + tables.headers);
    newest.next();
    return newest.text(0);
}

class DesignDialog final : public w_windows_ancestor {
public:
    DesignDialog(const PrintDefinition& print, const Layout& layout)
        : w_windows_ancestor("w_design", "模板设计 - " + print.rows.title) {
        auto* designer = make<Designer>("designer", layout, print.rows);
        body->addWidget(designer);
        add_button("cb_save", "保存(&S)", "save.ico", [this, designer, &print] {
            const auto store = [&] {
                store_template(print, to_gbk(write_layout(designer->design())));
            };
            // The dialog closes only once the template is stored; after a failure it stays open
            // with the design intact.
            if (attempt("保存失败", store))
                accept();
        });
        add_close_button("cb_cancel", "取消(&C)");
        fit_to_screen({1240, 680});
    }
};

} // namespace

w_mb::w_mb() : lb_1(make<QListWidget>("lb_1")), dw_1(make<PageView>("dw_1")) {
    wf_add_toolbar_item("设计", "design.ico", [this] { of_design(); });
    wf_add_toolbar_item("导入", "find.ico", [this] { wf_import(); });
    wf_add_toolbar_item("导出", "import.ico", [this] { wf_export(); });
    wf_add_toolbar_item("删除", "delete.ico", [this] { wf_delete(); });
    wf_add_toolbar_item("打印", "print.ico", [this] {
        if (preview_)
            w_dw_print_preview(*preview_).exec();
    });
    add_close_item();
    // Nothing is chosen yet, and chosen() would index kinds with row -1.
    for (const char* item : template_items)
        of_setenabled(item, false);

    for (const auto& kind : kinds)
        lb_1->addItem(kind.print().rows.title);
    lb_1->setSpacing(2);
    body->addWidget(new uo_splitbar(Qt::Horizontal, lb_1, dw_1), 1);
    // The keys and a click choose by moving; a click on the item that is chosen already chooses it
    // again, once.
    lb_1->viewport()->installEventFilter(this);
    connect(lb_1, &QListWidget::itemSelectionChanged, this, &w_mb::choose);
    connect(lb_1, &QListWidget::itemClicked, this, [this] {
        if (lb_1->currentRow() == current_at_press_)
            choose();
    });
    // The window starts with the built-in layout of the first kind, before any row is chosen.
    wf_setprint(0, false);
}

// Sees the press before the list does, so it records the old row. With row 0 chosen, a press on
// row 1 records 0; the selection change calls choose(), and the click then finds 1 against 0 and
// does nothing. A second click on row 1 records 1 and chooses again.
bool w_mb::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        current_at_press_ = lb_1->currentRow();
    return u_sheet_ancestor_toolbar::eventFilter(watched, event);
}

void w_mb::choose() {
    if (lb_1->currentRow() < 0)
        return;
    wf_setprint(lb_1->currentRow(), true);
    for (const char* item : template_items)
        of_setenabled(item, true);
}

// Needs a chosen row; the items that lead here are disabled until there is one.
const PrintDefinition& w_mb::chosen() const {
    return kinds[lb_1->currentRow()].print();
}

void w_mb::wf_setprint(int kind, bool with_template) {
    const PrintDefinition& print = kinds[kind].print();
    attempt(read_failure, [&] {
        const Layout layout =
            with_template ? gnv_qmvri_manager::of_apply_customization_user(print, preview_label())
                          : print.built_in();
        // If reading the template or the document throws, this assignment is not reached, and the
        // former preview stays both on screen and in print.
        preview_ = print_copy(print, layout, newest_number(kinds[kind].tables));
        dw_1->show_printout(*preview_, preview_->paper);
    });
}

// Starts from the template as it is stored now, without the label that the preview adds.
void w_mb::of_design() {
    Layout layout;
    // The order of the conditions matters: the designer opens only on a layout that was read, and
    // the preview is redrawn only after a save.
    if (attempt(read_failure,
                [&] { layout = gnv_qmvri_manager::of_apply_customization_user(chosen()); }) &&
        DesignDialog(chosen(), layout).exec() == QDialog::Accepted)
        wf_setprint(lb_1->currentRow(), true);
}

void w_mb::wf_import() {
    const QString path = ask_file_to_open("选择文件", {"模板文件(*.mb)", "*.mb"});
    if (!path.isEmpty() &&
        attempt("导入失败", [&] { store_template(chosen(), read_file(path, largest_template)); })) {
        f_showinfo("导入成功，请重新打印测试效果");
        wf_setprint(lb_1->currentRow(), true);
    }
}

void w_mb::wf_export() {
    QByteArray bytes;
    if (!attempt("导出失败", [&] { bytes = read_template(chosen()); }))
        return;
    // No bytes means that the user has no template of this kind; the built-in layout is not
    // exported.
    if (bytes.isEmpty())
        return f_showinfo("没有自定义模板可导出");
    const QDir backups("D:\\Vantrel软件备份");
    const QString path = ask_file_to_save("保存文件", {"模板文件(*.MB)", "*.mb"},
                                          backups.exists() ? backups.path() : QString());
    if (!path.isEmpty() && attempt("导出失败", [&] { f_filewrite(bytes, path); }))
        f_showinfo("导出成功，请在需要时再导入");
}

void w_mb::wf_delete() {
    if (f_showask("确定删除自定义设计吗？不可恢复") &&
        attempt("删除自定义模板错误", [this] { delete_template(chosen()); }))
        f_showinfo("删除成功，需要时请重新设计");
}

} // namespace tallora
