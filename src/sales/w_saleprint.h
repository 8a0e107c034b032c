#pragma once

#include "shell/w_dw_print_preview.h"

namespace tallora {

// Prints one delivery note in the user's template as it stands: no label added, no pages filled.
class w_saleprint final : public PrintDialog {
public:
    static void open_for(const QString& number);

private:
    explicit w_saleprint(Printout printout);
};

} // namespace tallora
