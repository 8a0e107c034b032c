#pragma once

#include "big_shop.h"
#include "support/shop.h"

namespace tallora {

// The clerk's tasks on the sales side. Each starts from an empty frame on the given shop,
// checks that it was done, and returns the milliseconds from its click to the painted window.
class TimedShop final : public Shop {
public:
    using Shop::folder;
    using Shop::write;

    double list_products(const Database& shop);
    double open_picker(const Database& shop);
    double start_document(const Database& shop);
    double type_in_name_cell(const Database& shop);

    // A name is entered for the customer of the last document, and must be given this price.
    double look_up_price(const Database& shop, const QString& name, Decimal price);
    double save(const Database& shop, const std::vector<Values>& products);
    double approve(const Database& shop, const std::vector<Values>& products);

    double list_documents(const Database& shop, int days);
    double report(const Database& shop, int days);

    // These four work on the report of ten years.
    double repeat_report(const Database& shop);
    double scroll_report(const Database& shop);
    double export_report(const Database& shop);
    double preview_report(const Database& shop);

    double import_products(const Database& shop, const QString& workbook);

private:
    void TestBody() override {}

    void start(const Database& shop);
    double search(const QString& title, int days, int rows_per_document);
    void set_customer(int id);
    u_dw* grid(const QString& name = "dw_1") const { return find<u_dw>(front_sheet(), name); }
};

} // namespace tallora
