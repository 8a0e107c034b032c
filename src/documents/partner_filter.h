#pragma once

#include "ledger/side.h"
#include "shell/filter_bar.h"

namespace tallora {

// What a filter bar asks of a side's headers: the partner of exactly the name in `partner_box`, if
// it holds one, and the dates. None, after a warning, unless exactly one partner has that name.
std::optional<std::vector<Condition>> header_conditions(const Side& side, const FilterBar& filters,
                                                        const uo_xp_textbox& partner_box);

} // namespace tallora
