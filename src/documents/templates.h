#pragma once

#include "schema/print_layouts.h"

namespace tallora {

// The signed-in user's own layout for a printed document, as the bytes of a template file. Each
// throws Error if the database fails.

// Empty if the user has none, or one of blanks only.
QByteArray read_template(const PrintDefinition& print);
void store_template(const PrintDefinition& print, const QByteArray& bytes);
void delete_template(const PrintDefinition& print);

} // namespace tallora
