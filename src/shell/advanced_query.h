#pragma once

#include "platform/grid/table_view.h"

namespace tallora {

// Asks for conditions on the columns that the grid shows and lists the rows that meet them. They
// take the place of the last search's conditions; its order and the definition's own stay.
void gf_set_query(TableView& grid);

} // namespace tallora
