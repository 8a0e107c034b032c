/*
 * Looks for what would keep imported rows from being stored: blank names, names that recur or are
 * stored already, and ids that are taken. The checks change no row; they report row numbers, which
 * count from 1, so that 0 can mean none.
 */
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
    // The keys are views, not copies, so neither store may change while this map is in use.
    QHash<QByteArrayView, Uses> names;
    names.reserve(rows.row_count() + stored.row_count());
    for (int row = 1; row <= stored.row_count(); ++row)
        ++names[stored.utf8(row, 0)].times_stored;

    NameMatches matches;
    for (int row = 1; row <= rows.row_count(); ++row) {
        Uses& uses = names[rows.utf8(row, 0)];
        if (uses.times_stored > 0)
            matches.stored_rows.push_back(row);
        // Two rows with a name that is stored twice add 4.
        matches.stored_pairs += uses.times_stored;
        if (uses.first_row == 0) {
            uses.first_row = row;
        } else if (matches.repeated_row == 0 || uses.first_row < matches.repeated_row) {
            // The smallest first row wins: for the names A, B, B, A, row 3 gives 2 and 3, then row
            // 4 gives 1 and 4. A further A changes nothing, as 1 is not below 1.
            matches.repeated_row = uses.first_row;
            matches.repeated_by = row;
        }
    }
    return matches;
}

QString IdClash::reason() const {
    if (earlier_row > 0)
        return QString("第【%1】行与第【%2】行的编号都是【%3】").arg(earlier_row).arg(row).arg(id);
    const QString holder = stored_name.isEmpty() ? "" : "“" + stored_name + "”";
    return QString("第【%1】行的编号【%2】已被%3使用").arg(row).arg(id).arg(holder);
}

IdClash find_id_clash(const RowStore& rows, const Database& database) {
    const GridDefinition& grid = rows.definition();
    const int key = rows.index_of(grid.key);
    if (!grid.columns[key].written)
        return {};
    Statement stored = database.prepare("select " + grid.columns.front().name + " from " +
                                        grid.from + " where " + grid.key + " = ?");
    QHash<qint64, int> rows_of_ids;
    for (int row = 1; row <= rows.row_count(); ++row) {
        const Value value = rows.get(row, key);
        const qint64* id = value.as<qint64>();
        if (!id)
            continue;
        // Looked up before the database, so an id both repeated here and stored is reported
        // against the earlier row only if that row passed.
        if (const int earlier = rows_of_ids.value(*id); earlier > 0)
            return {.row = row, .id = *id, .earlier_row = earlier};
        rows_of_ids.insert(*id, row);
        if (stored.bind({*id}).next())
            return {.row = row, .id = *id, .stored_name = stored.text(0)};
    }
    return {};
}

} // namespace tallora
