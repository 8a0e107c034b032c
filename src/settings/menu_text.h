#pragma once

#include <QString>

namespace tallora {

// A menu caption without its accelerator, trimmed. The "&" and its letter are taken to be the first
// two bytes of the GBK text or, wherever else the "&" stands, the last two. A character that the
// cut would halve goes whole. Null gives null. For callers outside this program; no window
// here needs it.
QString f_convert_menu_text(const QString& as_menu_text);

} // namespace tallora
