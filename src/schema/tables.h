#pragma once

#include "platform/db/database.h"

namespace tallora {

// Opens a shop's file; a missing one is created with its tables and default settings. Throws Error
// and leaves the file untouched if it is not ours, is of a newer schema, cannot be opened, has a
// second name or has beside it the journal of another state of it. A file found damaged is refused
// at every start until it passes the full check.
Database open_shop(const QString& path);

} // namespace tallora
