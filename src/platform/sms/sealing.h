#pragma once

#include <QString>

namespace tallora {

// The secret as ASCII text that tells nothing but its length to anyone without the key file. If
// there is no key file, makes one that only the user can read. "" stays "". Throws Error.
QString seal(const QString& secret, const QString& key_path);

// The secret again. A text that is not sealed is returned as it stands, and one that cannot be
// opened as "".
QString unseal(const QString& stored, const QString& key_path);

} // namespace tallora
