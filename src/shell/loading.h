#pragma once

#include "platform/grid/row_store.h"

namespace tallora {

// Each asks for a file and appends its rows, field by field in the order of the definition's
// columns. A file that cannot be read whole is reported and adds nothing; only one that was read
// gives true.

// The active sheet of a workbook, less its first row. The dialog proposes `file_name` on the
// desktop. Where the sheet gives no rows, or other sheets hold rows too, the clerk is told.
bool load_workbook(RowStore& rows, const QString& file_name);

// Tab-separated text, every line of it. A column of numbers takes a number as a spreadsheet saves
// what its cell shows, as a workbook's.
bool load_text(RowStore& rows);

} // namespace tallora
