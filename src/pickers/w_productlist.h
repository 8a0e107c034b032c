#pragma once

#include "ledger/pricing.h"
#include "pickers/picker.h"

namespace tallora {

// What the product picker needs of the sheet whose lines it fills.
class DocumentLines {
public:
    virtual Pricing pricing() const = 0;
    virtual bool holds_product(const QString& name) const = 0;

    // Writes name, unit and price, and brings the line's amount and the amount paid into step as
    // after an edit of the price. A line past the last is added first.
    virtual void put_product(int row, const PricedProduct& product) = 0;

protected:
    ~DocumentLines() = default;
};

struct str_product {
    QString key; // of the tab that holds the document
    int li_row;  // the first line to fill
};

// Puts one product, or all that are ticked, on the lines of an open document.
class w_productlist final : public Picker {
public:
    explicit w_productlist(const str_product& ls_product);

private:
    void choose(int row) override;
    void button_pressed() override;
    bool put(int row);

    DocumentLines& document_;
    int li_row1;
};

} // namespace tallora
