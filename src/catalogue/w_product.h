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

// One product. Its stock value is always its quantity times its unit cost, and the documents not
// yet approved follow it to a new name.
class w_productadd final : public EntryDialog {
public:
    explicit w_productadd(qint64 id);

private:
    std::optional<QString> complete() override;
    void recompute_value();
};

} // namespace tallora
