#pragma once

#include <QByteArrayList>

// The container of an .xls file: a small file system, in which the workbook is one stream.

namespace tallora {

bool is_compound_file(QByteArrayView file);

// The result may borrow the bytes of `file`. Throws Error if the file is damaged or holds something
// other than a BIFF8 workbook.
QByteArray workbook_stream(QByteArrayView file);

// The file whose workbook is these pieces end to end. Each is let go as soon as it is written.
QByteArray compound_file(QByteArrayList pieces);

} // namespace tallora
