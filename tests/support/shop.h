#pragma once

#include "shell/globals.h"
#include "shell/w_main.h"
#include "support/clerk.h"
#include "support/printers.h"
#include "support/script.h"

#include <QTemporaryDir>

namespace tallora {

// Runs statements on the shop. In them "$12.5" is that amount. Returns the rows found as
// "a|b; c|d", amounts as decimals and empty values as "-".
QString sql(const QString& statements);

// Makes every write of a kind fail, "insert on product", until the next call; "" ends that.
void refuse(const QString& write);

// The sheets of an .xls file as a reader that is not ours sees them, in JSON.
QString read_with_xlrd(const QString& path);

// A new shop in a temporary folder, with the real frame on it.
class Shop : public testing::Test {
protected:
    Shop();

    // As at the next start of the program.
    void restart();

    // Through the frame's menu. Returns the sheet then in front.
    QWidget* open(const QString& title);
    QWidget* front_sheet() const { return frame->u_tabstrip->currentWidget(); }

    // Writes a file in the shop's folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir folder;
    const QString database = folder.filePath("shop.db");
    Script script;
    std::unique_ptr<w_main> frame;
};

} // namespace tallora
