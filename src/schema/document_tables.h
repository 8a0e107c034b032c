#pragma once

#include <QString>

namespace tallora {

// The names under which one side keeps its documents. The two sides have the same columns behind
// another prefix.
struct DocumentTables {
    QString prefix;
    QString partners;

    QString headers = prefix + "_kc";
    QString lines = prefix + "_product";

    QString id = prefix + "_id"; // the document's number, in both tables
    QString date = prefix + "_date";
    QString partner = prefix + "_" + partners; // the partner's id, as text
    QString keyman = prefix + "_keyman";
    QString total = prefix + "_total";
    QString paid = prefix + "_get";
    QString owed = prefix + "_qk";
    QString content = prefix + "_content";
    QString flag = prefix + "_flag"; // "1" once approved
};

inline const DocumentTables purchase_tables{"in", "supplier"};
inline const DocumentTables sales_tables{"out", "customer"};

} // namespace tallora
