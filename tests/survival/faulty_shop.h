#pragma once

#include "support/shop.h"

namespace tallora {

// Something that a clerk does and that writes.
struct Work {
    std::function<void()> prepare; // opens the sheet and does the typing
    std::function<void()> act;     // presses the button, on the sheet in front
    std::function<void()> retry;   // what a clerk in doubt does again, if not the act
    QStringList success;           // the messages when all goes well
    std::string failure;           // a pattern for the message when it does not
};

// A shop with two products, two categories and a partner on each side. Each side has the document
// "D1" of today and the document "D0" of long ago, neither of them approved.
class FaultyShop : public Shop {
protected:
    // Fails the first statement of the work, then the second, and so on until no fault fires, each
    // time in a new shop. Leaves the shop as the work does when nothing fails.
    void fail_each_statement(const Work& work);

    // Does the work in a new shop, with nothing in its way, and returns the books after it.
    QString rehearse(const Work& work);

    void prepare_in_new_shop(const Work& work);

    // Every row of every table, the running numbers aside. The number drawn last reads "#".
    static QString books();

    // The work has just shown `messages` and must have failed whole; done again, it must succeed.
    void expect_failure_then_success(const Work& work, const QStringList& messages,
                                     const QString& before, const QString& after);
};

} // namespace tallora
