#pragma once

#include "shell/sheet.h"

#include <QMainWindow>

namespace tallora {

// A kind of sheet that the frame can open.
struct SheetClass {
    QString name;
    QString key;
    QString picture_name;
    std::function<u_sheet_ancestor_toolbar*()> create;
};

// The frame. It knows its sheets only by the table that it is given.
class w_main : public QMainWindow {
public:
    explicit w_main(std::vector<SheetClass> sheet_classes);
    ~w_main() override;

    const SheetClass& sheet_class(const QString& name) const;

    // Opens the sheet, or brings it to the front if it is open.
    u_sheet_ancestor_toolbar* wf_open_sheet(const QString& class_name);

    uo_qmvts_container* const u_tabstrip;

private:
    void paintEvent(QPaintEvent* event) override;

    const std::vector<SheetClass> sheet_classes_;
};

// The frame, while there is one.
inline w_main* g_window_mdi = nullptr;

} // namespace tallora
