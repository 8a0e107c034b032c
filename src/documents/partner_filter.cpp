/*
 * Turns the state of a filter bar into the conditions that a query on a side's headers takes: the
 * dates first, then the partner, whose typed name is looked up and replaced by its id.
 */
#include "documents/partner_filter.h"

#include "platform/core/error.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace tallora {
namespace {

QString id_of(const Side& side, const QString& name) {
    // An aggregate without a group by yields one row even where no name matches, so next() needs
    // no test, and min(id) is the id itself once the count is 1.
    Statement found = sqlca.prepare(
        "select count(*), min(id) from " + side.tables.partners + " where name = ?", {name});
    found.next();
    if (found.integer(0) != 1)
        throw Error(
            QString(found.integer(0) == 0 ? "没有名称为【%1】的%2" : "有多个名称为【%1】的%2")
                .arg(as_typed(name), side.partner_noun));
    return QString::number(found.integer(1));
}

} // namespace

std::optional<std::vector<Condition>> header_conditions(const Side& side, const FilterBar& filters,
                                                        const uo_xp_textbox& partner_box) {
    const DocumentTables& tables = side.tables;
    std::vector<Condition> conditions = filters.date_conditions(tables.date);
    try {
        if (const QString name = partner_box.trimmed_text(); !name.isEmpty())
            conditions.push_back({tables.partner + " = ?", {id_of(side, name)}});
        return conditions;
    } catch (const Error& error) {
        f_showwarn(side.unknown_name_message, error.reason());
        return std::nullopt;
    }
}

} // namespace tallora
