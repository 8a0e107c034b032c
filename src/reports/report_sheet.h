#pragma once

#include "shell/filter_bar.h"
#include "shell/sheet.h"

namespace tallora {

struct ReportKind;

// The lines of a side's approved documents: by partner, product and period, or by category.
class ReportSheet : public u_sheet_ancestor_toolbar {
protected:
    explicit ReportSheet(const ReportKind& kind);

private:
    void ue_open() override { sle_partner->setFocus(); }
    void search();
    void show_category(const QString& name);

    const ReportKind& kind_;
    FilterBar* const filters_;
    uo_xp_textbox* const sle_partner;
    uo_xp_textbox* const sle_name;
    u_dw* const dw_1;
    RowCursor cursor_;
};

class w_buyinreport final : public ReportSheet {
public:
    w_buyinreport();
};

class w_salereport final : public ReportSheet {
public:
    w_salereport();
};

} // namespace tallora
