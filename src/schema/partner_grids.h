#pragma once

#include "platform/grid/definition.h"

namespace tallora {

// The `rank` of a customer who pays the wholesale price. Any other pays retail.
inline constexpr auto wholesale_rank = "批发价";

extern const GridDefinition d_supplier;
extern const GridDefinition d_supplieradd; // argument: the id
extern const GridDefinition d_supplierlist;
extern const GridDefinition d_import_supplier;
extern const GridDefinition d_importsupid;

extern const GridDefinition d_customer;
extern const GridDefinition d_customeradd; // argument: the id
extern const GridDefinition d_customerlist;
extern const GridDefinition d_import_customer;
extern const GridDefinition d_importcusid;

} // namespace tallora
