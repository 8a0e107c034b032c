/*
 * Cuts the accelerator from a menu caption by whole characters, counting their size in GBK.
 */
#include "settings/menu_text.h"

#include "platform/core/text.h"

namespace tallora {

QString f_convert_menu_text(const QString& as_menu_text) {
    if (as_menu_text.isNull())
        return {};
    const qsizetype accelerator = as_menu_text.indexOf(u'&');
    std::u32string characters = as_menu_text.toStdU32String();
    // "&文件" loses "&" (1 byte) and "文" (2 bytes), which makes 3, and leaves "件".
    for (qsizetype cut = 0; accelerator >= 0 && cut < 2 && !characters.empty();) {
        const size_t place = accelerator == 0 ? 0 : characters.size() - 1;
        cut += to_gbk(QString::fromUcs4(&characters[place], 1)).size();
        characters.erase(place, 1);
    }
    return trim(QString::fromStdU32String(characters));
}

} // namespace tallora
