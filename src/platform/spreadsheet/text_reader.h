#pragma once

#include "platform/spreadsheet/reading.h"

namespace tallora {

// Gives the records of decoded, tab-separated text to the sink.
void read_text_rows(QStringView text, const RowSink& sink);

} // namespace tallora
