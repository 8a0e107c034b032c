#pragma once

#include "shell/entry_dialog.h"

namespace tallora {

extern const Register products;

// The catalogue and its stock, beside the category tree.
class w_product final : public ListSheet {
public:
    w_product();

private:
    void open_record(qint64 id) override;
    void require_unused(qint64 id) const override;
};

// One product. A quantity or unit cost typed here makes the stock value their product, to the
// places of a line's amount; a save of anything else keeps the value that the documents left. The
// documents not yet approved follow the product to a new name.
class w_productadd final : public EntryDialog {
public:
    explicit w_productadd(qint64 id);

private:
    std::optional<QString> complete() override;
    void recompute_value();
};

} // namespace tallora
