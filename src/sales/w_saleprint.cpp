/*
 * Reads one delivery note into a printout laid out by the user's template, then shows it in a
 * dialog with buttons for printer setup, printing and closing.
 */
#include "sales/w_saleprint.h"

#include "documents/print_copy.h"
#include "platform/core/error.h"
#include "shell/messages.h"

namespace tallora {

void w_saleprint::open_for(const QString& number) {
    const PrintDefinition& print = d_saleprint();
    Printout copy;
    // The printout is declared outside so that it outlives this step; the dialog opens only if the
    // attempt returns true.
    const auto prepare = [&] {
        copy = print_copy(print, gnv_qmvri_manager::of_apply_customization_user(print), number);
    };
    if (attempt(read_failure, prepare))
        w_saleprint(copy).exec();
}

w_saleprint::w_saleprint(Printout printout)
    : PrintDialog("w_saleprint", "销售单打印", std::move(printout)) {
    // A key that two buttons share would press neither.
    add_button("cb_3", "设置(&P)", "config.ico", [this] { set_up_printer(); })->setShortcut({});
    add_button("cb_1", "打印(&P)", "print.ico", [this] { send_to_printer(); });
    add_close_button("cb_2", "退出(&E)");
}

} // namespace tallora
