#pragma once

#include "platform/grid/definition.h"

namespace tallora {

// The header forms and the line grids take the document's number as their argument.

extern const GridDefinition d_buyin;
extern const GridDefinition d_buyinadd;
extern const GridDefinition d_inproduct;
extern const GridDefinition d_buyinreport;

extern const GridDefinition d_sale;
extern const GridDefinition d_saleadd;
extern const GridDefinition d_outproduct;
extern const GridDefinition d_salereport;

} // namespace tallora
