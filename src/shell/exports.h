#pragma once

#include "platform/grid/grid.h"

namespace tallora {

// Replaces the file whole or not at all, and shows a failure. False for an empty path or a failure.
bool export_to(const QString& path, const std::function<QByteArray()>& contents);

// The same, with "导出成功" and the path when the file was written.
void export_and_confirm(const QString& path, const std::function<QByteArray()>& contents);

// The two exports of a grid as it shows. Each asks for the file.

// An .xls workbook with the captions, the rows and the totals. Only a failure is shown.
namespace n_cst_dw2excel {
void of_dw2excel(const Grid& grid);
}

// The captions and the rows as tab-separated text.
void export_as_text(const Grid& grid);

} // namespace tallora
