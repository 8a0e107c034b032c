#pragma once

#include "platform/print/layout.h"

namespace tallora {

inline constexpr auto web_address = "tallora.example";

// A printed document.
struct PrintDefinition {
    // One row for each line, in no order, with the document's and the partner's particulars. The
    // argument is the document's number.
    GridDefinition rows;
    QString line_id; // the column to sort the rows by
    QString label;   // the t_vantrel clause that an entry sheet adds to a user's template

    // The built-in layout, its prices and amounts in the money format and its quantities in the
    // quantity format, so that they print as the grids show them.
    Layout built_in() const;

    QString layout_text; // of the built-in layout
};

const PrintDefinition& d_buyinprint();
const PrintDefinition& d_saleprint();

// The t_vantrel clause that the template sheet adds.
QString preview_label();

} // namespace tallora
