#pragma once

#include "ledger/side.h"
#include "schema/print_layouts.h"

namespace tallora {

// Everything in which the windows of the two sides differ.
struct DocumentKind {
    const Side& side;
    const QString& price_rule;
    const PrintDefinition& (*print)();

    const char* entry_class;
    const char* entry_key;
    const GridDefinition& header;
    const GridDefinition& lines;
    int empty_lines; // of a new document
    const char* partner_button;
    const char* partner_picture;
    std::optional<QString> (*pick_partner)();
    const char* unknown_partner_message;
    const char* header_menu;
    const char* line_menu;

    const GridDefinition& list;
    const char* list_label;
    const char* list_menu;
    bool beside_lines_highlights_all; // a right click in the list's lower grid
};

} // namespace tallora
