#pragma once

#include "platform/db/database.h"

namespace tallora {

// Whether the journal beside the file that `database` holds open, and has read nothing of yet, was
// left by a write to another state of that file, such as a backup copied back beside it: the
// engine would play it in and leave books of neither state. A journal whose first record is page 1,
// as every Transaction leaves, tells what the file held when its write began, and so the file
// beside it holds that or the one commit after. Of any other journal, and of one that a copy of
// the program writing now keeps, it says no.
bool journal_of_another_state(const Database& database);

} // namespace tallora
