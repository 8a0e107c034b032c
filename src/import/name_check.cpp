#include "import/name_check.h"

#include <QHash>

namespace tallora {

int first_empty_name(const RowStore& rows) {
    for (int row = 1; row <= rows.row_count(); ++row)
        if (rows.utf8(row, 0).find_first_not_of(' ') == std::string_view::npos)
            return row;
    return 0;
}

NameMatches match_names(const RowStore& rows, const RowStore& stored) {
    struct Uses {
        int times_stored = 0;
        int first_row = 0;
    };
    QHash<QByteArrayView, Uses> names;
    names.reserve(rows.row_count() + stored.row_count());
    for (int row = 1; row <= stored.row_count(); ++row)
        ++names[stored.utf8(row, 0)].times_stored;

    NameMatches matches;
    for (int row = 1; row <= rows.row_count(); ++row) {
        Uses& uses = names[rows.utf8(row, 0)];
        if (uses.times_stored > 0)
            matches.stored_rows.push_back(row);
        matches.stored_pairs += uses.times_stored;
        if (uses.first_row == 0) {
            uses.first_row = row;
        } else if (matches.repeated_row == 0 || uses.first_row < matches.repeated_row) {
            matches.repeated_row = uses.first_row;
            matches.repeated_by = row;
        }
    }
    return matches;
}

} // namespace tallora
