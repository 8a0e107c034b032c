#pragma once

#include "big_shop.h"

// What SQLite alone takes for a piece of work, in milliseconds. It is called through its C API on
// the program's own connection, so the file, the cache and the durability are the same.
namespace tallora::bare {

double read_product_list();
double read_product_picker();
double read_sales_lines();

// Of a delivery note with a line for each of the products.
double save(const std::vector<Values>& products);
double approve(const std::vector<Values>& products);

double insert_products(const std::vector<Values>& products);

} // namespace tallora::bare
