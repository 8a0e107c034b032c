#pragma once

#include <QStringList>

namespace tallora {

// One record of tab-separated text, in code page 936 and ended by CRLF. A field is quoted where it
// holds a tab, a quote or a line break.
QByteArray text_line(const QStringList& fields);

} // namespace tallora
