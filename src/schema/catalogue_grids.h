#pragma once

#include "platform/grid/definition.h"

namespace tallora {

// What `lvprt` holds for a category that has no parent.
inline constexpr auto top_level = "顶级";

extern const GridDefinition d_product;
extern const GridDefinition d_productadd; // argument: the id
extern const GridDefinition d_productlist;
extern const GridDefinition d_productselect;
extern const GridDefinition d_import_product;
extern const GridDefinition d_importproductid;

extern const GridDefinition d_sort;
extern const GridDefinition d_sortlist;

extern const GridDefinition d_pds_int;
extern const GridDefinition d_pds_intlist;

} // namespace tallora
