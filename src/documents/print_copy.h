#pragma once

#include "platform/print/pages.h"
#include "schema/print_layouts.h"

namespace tallora {

namespace gnv_qmvri_manager {

// The user's template, with the object of the clause `label` added if one is given. Without a
// template, or after a warning that says what is wrong with it, the built-in layout. Throws Error
// if the database fails.
Layout of_apply_customization_user(const PrintDefinition& print, const QString& label = {});

} // namespace gnv_qmvri_manager

// A stored document in a layout, its figures in the money and the quantity format printed in the
// places that the settings give the grids. With `rows_per_page` above 0, empty rows fill its last
// page. Throws Error if the database fails.
Printout print_copy(const PrintDefinition& print, const Layout& layout, const QString& number,
                    int rows_per_page = 0);

} // namespace tallora
