#pragma once

#include "platform/spreadsheet/reading.h"

namespace tallora {

// Gives the rows of a workbook stream's active sheet to the sink, and those of its other sheets to
// `others`, as `read_workbook` does.
QString read_active_sheet(QByteArrayView stream, const RowSink& sink,
                          const std::vector<bool>& numbers = {}, const OtherSheetSink& others = {});

} // namespace tallora
