#pragma once

#include "platform/print/page_view.h"
#include "shell/dialog.h"

class QPrinter;

namespace tallora {

// The base of the dialogs that show pages and print them: the pages, and the buttons that turn and
// zoom them.
class PrintDialog : public w_windows_ancestor {
protected:
    PrintDialog(const QString& name, const QString& title, Printout printout);
    ~PrintDialog() override;

    void set_up_printer();
    void send_to_printer();
    void save_as_pdf();

private:
    QPrinter& printer();
    void show_pages();

    const Printout printout_;
    QPageLayout paper_;
    std::unique_ptr<QPrinter> printer_;
    PageView* const dw_1;
};

class w_dw_print_preview final : public PrintDialog {
public:
    explicit w_dw_print_preview(Printout printout);
    explicit w_dw_print_preview(const Grid& grid) : w_dw_print_preview(grid_printout(grid)) {}
};

} // namespace tallora
