#include "shell/look.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QSettings>
#include <QTranslator>

// The linker would drop the pictures from a static library if nothing asked for them.
static void link_pictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace tallora {
namespace {

// Fusion, but a drop-down opens as a scrolling list under its box, however many partners it holds,
// and no button has a picture that is not ours.
class Style final : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup || hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QColor paler(QColor colour, float whiteness) {
    const auto mix = [&](float part) { return part + (1 - part) * whiteness; };
    return QColor::fromRgbF(mix(colour.redF()), mix(colour.greenF()), mix(colour.blueF()));
}

void apply_theme(int theme) {
    gi_theme = theme >= 1 && theme <= int(std::size(themes)) ? theme : 1;
    const QColor colour = themes[gi_theme - 1].colour;
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, paler(colour, 0.5f));
    palette.setColor(QPalette::Button, paler(colour, 0.4f));
    QApplication::setPalette(palette);
}

} // namespace

void dress_application() {
    link_pictures();
    QApplication::setApplicationName("Tallora");
    QApplication::setOrganizationName("tallora");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    QLocale::setDefault({QLocale::Chinese, QLocale::China});
    auto* chinese = new QTranslator(qApp);
    if (chinese->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(chinese);

    QApplication::setStyle(new Style);
    QApplication::setFont(QFont("Noto Sans CJK SC", 10));
    QApplication::setWindowIcon(picture("tallora.ico"));
    apply_theme(QSettings().value("theme").toInt());
}

QIcon picture(QString name) {
    return QIcon(":/ico/" + name.remove(".ico").replace(".dll:", "_") + ".svg");
}

void wf_change_theme(int theme) {
    apply_theme(theme);
    QSettings().setValue("theme", gi_theme);
}

} // namespace tallora
