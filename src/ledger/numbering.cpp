/*
 * Draws running numbers from one counter per kind and puts the side's prefix before them.
 */
#include "ledger/numbering.h"

namespace tallora {

QString f_getnum(const Database& database, const QString& kind) {
    Transaction transaction(database);
    // A kind's first draw inserts 1 and later ones add 1, so the third sale gets XS00000003.
    Statement draw = database.prepare("insert into running_number values (?, 1) "
                                      "on conflict do update set last = last + 1 returning last",
                                      {kind});
    draw.next();
    const QString number = QString::number(draw.integer(0)).rightJustified(8, u'0');
    draw.execute();
    transaction.commit();
    return number;
}

QString draw_document_number(const Database& database, const Side& side) {
    return side.number_prefix + f_getnum(database, side.kind);
}

} // namespace tallora
