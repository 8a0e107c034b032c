#pragma once

#include "platform/spreadsheet/reading.h"

namespace tallora {

// Gives the rows of a workbook stream's active sheet to the sink, as `read_workbook` does.
void read_active_sheet(QByteArrayView stream, const RowSink& sink,
                       const std::vector<bool>& numbers = {});

} // namespace tallora
