/*
 * Shows a printout page by page and sends it to a printer or a PDF file. The constructor builds
 * the toolbar and shows the pages; a derived dialog adds the buttons that call the protected
 * actions. The paper layout is the state they share: page setup changes it, and the view and the
 * PDF are both laid out from it.
 */
#include "shell/w_dw_print_preview.h"

#include "shell/exports.h"
#include "shell/file_dialogs.h"
#include "shell/messages.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace tallora {

// `paper_` is read from the member `printout_`, not from the parameter, which has been moved from
// by then. This relies on `printout_` being declared first.
PrintDialog::PrintDialog(const QString& name, const QString& title, Printout printout)
    : w_windows_ancestor(name, title), printout_(std::move(printout)), paper_(printout_.paper),
      dw_1(make<PageView>("dw_1")) {
    body->addWidget(dw_1);

    // Counts up so that the tools stand at the front of the button row in the order they are
    // added, with the page label between "previous" and "next".
    int place = 0;
    const auto add_tool = [&](const QString& what, const QString& tip, Handler action) {
        buttons->insertWidget(place++,
                              new uo_xpbutton("cb_" + what, "", what + ".ico", action, tip));
    };
    auto* st_page = make<QLabel>("st_page");
    add_tool("first", "首页", [this] { dw_1->set_page(1); });
    add_tool("previous", "上一页", [this] { dw_1->set_page(dw_1->page() - 1); });
    buttons->insertWidget(place++, st_page);
    add_tool("next", "下一页", [this] { dw_1->set_page(dw_1->page() + 1); });
    add_tool("last", "末页", [this] { dw_1->set_page(dw_1->page_count()); });
    add_tool("zoomout", "缩小", [this] { dw_1->zoom_out(); });
    add_tool("zoomin", "放大", [this] { dw_1->zoom_in(); });
    // Connected before show_pages(), so that a page change during the first showing reaches the
    // label.
    connect(dw_1, &PageView::page_changed, st_page, [this, st_page] {
        st_page->setText(QString("第 %1 页，共 %2 页").arg(dw_1->page()).arg(dw_1->page_count()));
    });

    fit_to_screen({1000, 760});
    show_pages();
}

// Defined here because the header only declares QPrinter, and destroying the unique_ptr needs the
// complete type.
PrintDialog::~PrintDialog() = default;

void PrintDialog::show_pages() {
    const CursorScope busy;
    dw_1->show_printout(printout_, paper_);
}

// Made only when needed: looking for printers can take seconds.
QPrinter& PrintDialog::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageLayout(paper_);
        printer_->setDocName(printout_.title);
    }
    return *printer_;
}

void PrintDialog::set_up_printer() {
    if (QPageSetupDialog(&printer(), this).exec() != Accepted)
        return;
    // The dialog writes its choice to the printer, so the layout is copied back for the view and
    // the PDF. After a cancel neither changes.
    paper_ = printer().pageLayout();
    show_pages();
}

void PrintDialog::send_to_printer() {
    QPrintDialog choice(&printer(), this);
    choice.setMinMax(1, dw_1->page_count());
    if (choice.exec() == Accepted)
        attempt("打印失败", [this] { print(printout_, printer()); });
}

void PrintDialog::save_as_pdf() {
    const QString path = ask_file_to_save("保存文件", {"PDF文件(*.pdf)", "*.pdf"}, printout_.title);
    // Uses `paper_` rather than printer(), so saving a PDF doesn't start the search for printers.
    export_and_confirm(path, [this] { return to_pdf(printout_, paper_); });
}

w_dw_print_preview::w_dw_print_preview(Printout printout)
    : PrintDialog("w_dw_print_preview", "打印预览", std::move(printout)) {
    add_button("cb_setup", "设置(&S)", "config.ico", [this] { set_up_printer(); });
    add_button("cb_print", "打印(&P)", "print.ico", [this] { send_to_printer(); });
    add_button("cb_pdf", "存为PDF(&F)", "pdf.ico", [this] { save_as_pdf(); });
    add_close_button("cb_close");
}

} // namespace tallora
