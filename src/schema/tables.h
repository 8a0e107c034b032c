#pragma once

#include "platform/db/database.h"

namespace tallora {

// Opens a shop's file; a missing one is created with its tables and default settings. Throws Error
// and leaves the file untouched if it is not ours, is damaged, is of a newer schema or cannot be
// opened.
Database open_shop(const QString& path);

} // namespace tallora
