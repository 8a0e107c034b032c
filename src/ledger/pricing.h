#pragma once

#include "ledger/side.h"
#include "platform/db/database.h"

namespace tallora {

// What a product brings to a document line.
struct PricedProduct {
    QString name;
    Value unit;
    Amount price;
};

struct PresetPrices {
    Amount purchase;
    Amount retail;
    Amount wholesale;
};

// The price rule for one document: its side, the rule set for that side, and its partner's id as
// the header holds it.
struct Pricing {
    const Database& database;
    const Side& side;
    QString rule;
    QString partner;

    // For a name typed on a line. It stays as typed if the catalogue holds it so, and otherwise
    // loses the white space at its ends, full-width or pasted as it may be. Where the latest price
    // rule finds no earlier line, or cannot read them, the preset price stands, as in the picker;
    // without a rule, or for a name that the catalogue lacks and nobody bought before, it is 0.
    PricedProduct of_typed(const QString& name) const;

    // For a product from the picker. Where the rule finds no price, the preset one stands.
    Amount of_picked(const QString& name, const PresetPrices& presets) const;
};

} // namespace tallora
