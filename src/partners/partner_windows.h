#pragma once

#include "ledger/side.h"
#include "shell/entry_dialog.h"

namespace tallora {

struct PartnerKind : Register {
    const char* duplicate_message;
    const Side& side; // whose documents name the partner
    const char* in_use_message;
};

extern const PartnerKind suppliers;
extern const PartnerKind customers;

class PartnerListSheet : public ListSheet {
protected:
    explicit PartnerListSheet(const PartnerKind& kind);

private:
    void open_record(qint64 id) override;
    void require_unused(qint64 id) const override;

    const PartnerKind& kind_;
};

class w_supplier final : public PartnerListSheet {
public:
    w_supplier() : PartnerListSheet(suppliers) {}
};

class w_customer final : public PartnerListSheet {
public:
    w_customer() : PartnerListSheet(customers) {}
};

// `w_supplieradd` and `w_customeradd`. A new partner needs a name of its own and starts owing its
// opening balance; after that only approvals move the balance.
class PartnerDialog final : public EntryDialog {
public:
    PartnerDialog(const PartnerKind& kind, qint64 id);

private:
    void record_started() override;
    std::optional<QString> complete() override;

    const PartnerKind& kind_;
};

} // namespace tallora
