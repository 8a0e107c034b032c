#pragma once

#include "platform/grid/grid.h"

namespace tallora {

// Opens `w_dw_set` on a grid and applies what was chosen there: which columns of a table show,
// their captions, widths and order; or the labels of a form.
void ue_dwset(Grid& grid);

} // namespace tallora
