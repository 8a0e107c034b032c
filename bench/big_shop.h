#pragma once

#include "platform/db/database.h"

#include <QDate>

// The data of a busy shop, the same in every run. Everything is numbered from 1.
namespace tallora {

inline constexpr int product_count = 50'000;
inline constexpr int partner_count = 2'000;   // on each side
inline constexpr int document_count = 50'000; // on each side, in ten years
inline constexpr int lines_per_document = 5;
inline constexpr int ten_years = 3650; // days
inline constexpr int one_month = 30;

// A day as a date box takes it.
QString days_ago(int days);

// The columns of the product list, without the id. No two numbers have the same name.
Values product(int number);

// Who the document is for, and what it has on a line; lines past its last give other products.
int partner_on(int document);
Values product_on(int document, int line);

// Makes a shop with every product and partner, and with the approved documents of the last `days`,
// up to yesterday.
Database build_shop(const QString& path, int days);

// As many products again, which the shop does not have.
std::vector<Values> new_products();
QByteArray as_workbook(const std::vector<Values>& products);

} // namespace tallora
