#pragma once

#include "platform/spreadsheet/reading.h"

namespace tallora {

// Gives the records of decoded, tab-separated text to the sink, as `read_text_table` does.
void read_text_rows(QStringView text, const RowSink& sink, const std::vector<bool>& numbers = {});

} // namespace tallora
