#pragma once

#include "platform/spreadsheet/reading.h"

namespace tallora {

// Gives the rows of a workbook stream's active sheet to the sink.
void read_active_sheet(QByteArrayView stream, const RowSink& sink);

} // namespace tallora
