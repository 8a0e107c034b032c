#pragma once

#include <QString>
#include <optional>

namespace tallora {

// Each lets the user pick a partner and answers its id, as the text that documents hold; or none.
std::optional<QString> w_suplist();
std::optional<QString> w_cuslist();

} // namespace tallora
