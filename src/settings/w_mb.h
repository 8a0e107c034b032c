#pragma once

#include "platform/print/page_view.h"
#include "schema/print_layouts.h"
#include "shell/sheet.h"

class QListWidget;

namespace tallora {

// The user's print templates: previewed on the newest document, designed, imported, exported and
// deleted. The preview changes when a kind of document is chosen, and shows a template once it is
// saved from the designer or imported.
class w_mb final : public u_sheet_ancestor_toolbar {
public:
    w_mb();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void choose();
    void wf_setprint(int kind, bool with_template);
    const PrintDefinition& chosen() const;

    void of_design();
    void wf_import();
    void wf_export();
    void wf_delete();

    QListWidget* const lb_1;
    PageView* const dw_1;
    std::optional<Printout> preview_;
    int current_at_press_ = -1;
};

} // namespace tallora
