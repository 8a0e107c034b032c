#include "platform/spreadsheet/number_format.h"

#include "platform/spreadsheet/number_text.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace tallora {
namespace {

using Token = NumberFormat::Token;
using Tokens = std::vector<Token>;

// The sections of a pattern, cut at the semicolons that are neither quoted nor escaped.
std::vector<QStringView> sections_of(QStringView pattern) {
    std::vector<QStringView> sections;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= pattern.size(); ++at) {
        if (at == pattern.size() || pattern[at] == u';') {
            sections.push_back(pattern.sliced(start, at - start));
            start = at + 1;
        } else if (pattern[at] == u'"') {
            at = pattern.indexOf(u'"', at + 1);
            if (at < 0)
                at = pattern.size() - 1;
        } else if (pattern[at] == u'\\' || pattern[at] == u'_' || pattern[at] == u'*') {
            ++at;
        }
    }
    return sections;
}

qsizetype run_length(QStringView text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && text[end].toLower() == text[at].toLower())
        ++end;
    return end - at;
}

// "AM/PM", "A/P" and "上午/下午", in any case.
qsizetype half_day_length(QStringView text) {
    for (const QStringView name : {u"AM/PM", u"A/P", u"上午/下午"})
        if (text.startsWith(name, Qt::CaseInsensitive))
            return name.size();
    return 0;
}

using Condition = NumberFormat::Condition;

// What follows the "[" of a condition, or nothing if it is none.
std::optional<Condition> condition_of(QStringView inside) {
    const std::pair<QStringView, Condition::Comparison> comparisons[] = {
        {u"<=", Condition::less_or_equal}, {u">=", Condition::greater_or_equal},
        {u"<>", Condition::not_equal},     {u"<", Condition::less},
        {u">", Condition::greater},        {u"=", Condition::equal}};
    for (const auto& [sign, comparison] : comparisons) {
        if (!inside.startsWith(sign))
            continue;
        bool number = false;
        const double operand = inside.sliced(sign.size()).trimmed().toDouble(&number);
        return number ? std::optional<Condition>({comparison, operand}) : std::nullopt;
    }
    return std::nullopt;
}

NumberFormat::Section section_of(QStringView section) {
    std::optional<Condition> condition;
    Tokens tokens;
    const auto literal = [&](QStringView text) {
        if (tokens.empty() || tokens.back().kind != Token::literal)
            tokens.push_back({Token::literal});
        tokens.back().text += text;
    };
    for (qsizetype at = 0; at < section.size(); ++at) {
        const QChar c = section[at];
        const QChar letter = c.toLower();
        const QStringView rest = section.sliced(at);
        if (c == u'"') {
            qsizetype end = section.indexOf(u'"', at + 1);
            end = end < 0 ? section.size() : end;
            literal(section.sliced(at + 1, end - at - 1));
            at = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // An escaped character, the room of one, and one repeated to fill the cell.
            if (++at < section.size() && c != u'*')
                literal(c == u'_' ? QStringView(u" ") : section.sliced(at, 1));
        } else if (c == u'[') {
            qsizetype end = section.indexOf(u']', at);
            end = end < 0 ? section.size() : end;
            const QStringView inside = section.sliced(at + 1, end - at - 1);
            if (inside.startsWith(u'$')) { // a currency, with the language it belongs to
                const QStringView currency = inside.sliced(1);
                literal(currency.left(currency.indexOf(u'-')));
            } else if (!inside.isEmpty() && QStringView(u"hms").contains(inside[0].toLower()) &&
                       run_length(inside, 0) == inside.size()) {
                tokens.push_back({Token::elapsed, inside[0].toLower(), int(inside.size())});
            } else if (const auto found = condition_of(inside); found && !condition) {
                condition = found;
            }
            at = end; // colours do not change the text
        } else if (c == u'0' || c == u'#' || c == u'?') {
            tokens.push_back({Token::digit, c});
        } else if (c == u'.' || c == u',' || c == u'%' || c == u'/' || c == u'@') {
            const Token::Kind kinds[] = {Token::point, Token::comma, Token::percent, Token::slash,
                                         Token::general};
            tokens.push_back({kinds[QStringView(u".,%/@").indexOf(c)]});
        } else if (letter == u'e' && rest.size() > 1 && (rest[1] == u'+' || rest[1] == u'-')) {
            tokens.push_back({Token::exponent, section[++at]});
        } else if (rest.startsWith(u"General", Qt::CaseInsensitive)) {
            tokens.push_back({Token::general});
            at += 6;
        } else if (const qsizetype length = half_day_length(rest); length > 0) {
            tokens.push_back({Token::half_day, {}, 1, rest.first(length).toString()});
            at += length - 1;
        } else if (const qsizetype part = QStringView(u"ymdhs").indexOf(letter); part >= 0) {
            const int count = run_length(section, at);
            const Token::Kind parts[] = {Token::year, Token::month, Token::day, Token::hour,
                                         Token::second};
            tokens.push_back({parts[part], {}, count});
            at += count - 1;
        } else {
            literal(section.sliced(at, 1));
        }
    }

    // "m" is the minute next to an hour or a second, and otherwise the month.
    Token* previous = nullptr;
    for (Token& token : tokens) {
        if (token.kind < Token::year || token.kind > Token::elapsed)
            continue;
        const bool after_hour =
            previous && (previous->kind == Token::hour ||
                         (previous->kind == Token::elapsed && previous->code == u'h'));
        if (token.kind == Token::month && after_hour && token.count <= 2)
            token.kind = Token::minute;
        if (token.kind == Token::second && previous && previous->kind == Token::month &&
            previous->count <= 2)
            previous->kind = Token::minute;
        previous = &token;
    }
    return {std::move(tokens), condition};
}

bool is_date(const Tokens& tokens) {
    return std::ranges::any_of(tokens, [](const Token& token) {
        return token.kind >= Token::year && token.kind <= Token::elapsed;
    });
}

// The digits of a number times a power of ten, rounded half away from zero to `places` after the
// point: the whole part, without leading zeros, and the fraction.
std::pair<QString, QString> digits_of(double number, int shift, int places) {
    auto [digits, whole_digits] = significant_digits(number);
    qsizetype point = whole_digits + shift;
    if (point < 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    digits = digits.leftJustified(point + places, u'0');
    const bool up = digits.size() > point + places && digits[point + places] >= u'5';
    digits.truncate(point + places);
    for (qsizetype at = digits.size() - 1; up; --at) {
        if (at < 0) {
            digits.prepend(u'1');
            ++point;
            break;
        }
        const bool carry = digits[at] == u'9';
        digits[at] = carry ? u'0' : QChar(digits[at].unicode() + 1);
        if (!carry)
            break;
    }
    QString whole = digits.first(point);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    return {whole, digits.sliced(point)};
}

// Fills placeholders with digits from the right. Those with no digit left show a 0, nothing or a
// space; the leftmost takes whatever digits are over.
std::vector<QString> fill(const Tokens& placeholders, const QString& digits) {
    std::vector<QString> filled(placeholders.size());
    const qsizetype count = placeholders.size();
    for (qsizetype index = 0; index < count; ++index) {
        const qsizetype from_right = count - 1 - index;
        const QChar code = placeholders[index].code;
        if (from_right < digits.size())
            filled[index] = digits[digits.size() - 1 - from_right];
        else if (code != u'#')
            filled[index] = code == u'0' ? u'0' : u' ';
    }
    if (count > 0 && digits.size() > count)
        filled[0].prepend(digits.first(digits.size() - count));
    return filled;
}

QString grouped(QString digits) {
    const qsizetype first =
        std::ranges::find_if(digits, [](QChar c) { return c.isDigit(); }) - digits.begin();
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace

NumberFormat::NumberFormat(QStringView pattern, bool dates_from_1904)
    : dates_from_1904_(dates_from_1904) {
    if (pattern.compare(u"General", Qt::CaseInsensitive) == 0 || pattern == u"@")
        return;
    for (const QStringView section : sections_of(pattern))
        sections_.push_back(section_of(section));
}

QString NumberFormat::built_in(int number) {
    static const std::map<int, QString> formats{
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, R"("¥"#,##0;"¥"\-#,##0)"},
        {6, R"("¥"#,##0;[Red]"¥"\-#,##0)"},
        {7, R"("¥"#,##0.00;"¥"\-#,##0.00)"},
        {8, R"("¥"#,##0.00;[Red]"¥"\-#,##0.00)"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {14, "yyyy-mm-dd"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "yyyy-mm-dd h:mm"},
        {27, R"(yyyy"年"m"月")"},
        {28, R"(m"月"d"日")"},
        {29, R"(m"月"d"日")"},
        {30, "m-d-yy"},
        {31, R"(yyyy"年"m"月"d"日")"},
        {32, R"(h"时"mm"分")"},
        {33, R"(h"时"mm"分"ss"秒")"},
        {34, R"(上午/下午h"时"mm"分")"},
        {35, R"(上午/下午h"时"mm"分"ss"秒")"},
        {36, R"(yyyy"年"m"月")"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {41, R"(_ * #,##0_ ;_ * \-#,##0_ ;_ * "-"_ ;_ @_ )"},
        {42, R"(_ "¥"* #,##0_ ;_ "¥"* \-#,##0_ ;_ "¥"* "-"_ ;_ @_ )"},
        {43, R"(_ * #,##0.00_ ;_ * \-#,##0.00_ ;_ * "-"??_ ;_ @_ )"},
        {44, R"(_ "¥"* #,##0.00_ ;_ "¥"* \-#,##0.00_ ;_ "¥"* "-"??_ ;_ @_ )"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mm:ss.0"},
        {48, "##0.0E+0"},
        {50, R"(yyyy"年"m"月")"},
        {51, R"(m"月"d"日")"},
        {52, R"(yyyy"年"m"月")"},
        {53, R"(m"月"d"日")"},
        {54, R"(m"月"d"日")"},
        {55, R"(上午/下午h"时"mm"分")"},
        {56, R"(上午/下午h"时"mm"分"ss"秒")"},
        {57, R"(yyyy"年"m"月")"},
        {58, R"(m"月"d"日")"},
    };
    const auto format = formats.find(number);
    return format == formats.end() ? "General" : format->second;
}

bool NumberFormat::Condition::holds(double number) const {
    switch (comparison) {
    case less:
        return number < operand;
    case less_or_equal:
        return number <= operand;
    case equal:
        return number == operand;
    case not_equal:
        return number != operand;
    case greater_or_equal:
        return number >= operand;
    case greater:
        return number > operand;
    }
    return false;
}

// Without conditions: positive numbers; negative ones, shown without their sign; zero; text.
// Conditions count in the first two sections. A number goes to the first whose condition it meets,
// and otherwise to the last of the first three, but for a second section without a condition
// before a third, which takes the negative numbers. Only the first section shows the minus sign,
// and not where its condition itself is that the number be below zero.
NumberFormat::Choice NumberFormat::section_for(double number) const {
    const size_t count = std::min<size_t>(sections_.size(), 3);
    const auto condition = [&](size_t index) {
        return index < count ? sections_[index].condition : std::nullopt;
    };
    const auto first = condition(0), second = condition(1);
    if (!first && !second) {
        const size_t section = number < 0 && count > 1 ? 1 : number == 0 && count > 2 ? 2 : 0;
        return {&sections_[section], section == 0};
    }
    if (first ? first->holds(number) : !second->holds(number)) {
        const bool below_zero =
            first && first->operand == 0 &&
            (first->comparison == Condition::less || first->comparison == Condition::less_or_equal);
        return {&sections_[0], !below_zero};
    }
    if (count == 1)
        return {nullptr, true};
    if (second ? second->holds(number) : count == 2 || number < 0)
        return {&sections_[1], false};
    return {count == 3 ? &sections_[2] : nullptr, count < 3};
}

QString NumberFormat::text(double number) const {
    if (sections_.empty() || !std::isfinite(number))
        return tallora::number_text(number);
    const auto [section, with_sign] = section_for(number);
    if (!section)
        return tallora::number_text(number);
    const Tokens& tokens = section->tokens;
    if (is_date(tokens))
        return date_text(tokens, number);
    const QString text = number_text(tokens, std::abs(number));
    return number < 0 && with_sign ? u'-' + text : text;
}

QString NumberFormat::plain_text(double number) const {
    if (sections_.empty() || !std::isfinite(number))
        return tallora::number_text(number);
    const Section* section = section_for(number).section;
    if (!section)
        return tallora::number_text(number);
    const Tokens& tokens = section->tokens;
    const auto has = [&](Token::Kind kind) {
        return std::ranges::find(tokens, kind, &Token::kind) != tokens.end();
    };
    // A section that shows no digits ("免费", or nothing at all in ";;;") hides the number, and
    // rounds none of it.
    if (is_date(tokens) || has(Token::exponent) || has(Token::slash) || !has(Token::digit))
        return tallora::number_text(number);
    const auto point = std::ranges::find(tokens, Token::point, &Token::kind);
    const int places =
        int(std::count_if(point, tokens.end(),
                          [](const Token& token) { return token.kind == Token::digit; })) +
        2 * int(std::ranges::count(tokens, Token::percent, &Token::kind));
    const auto [whole, fraction] = digits_of(number, 0, places);
    QString text = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    const bool nought =
        whole.isEmpty() && std::ranges::all_of(fraction, [](QChar c) { return c == u'0'; });
    return number < 0 && !nought ? u'-' + text : text;
}

QString NumberFormat::number_text(const Tokens& tokens, double number) const {
    const auto size = qsizetype(tokens.size());
    const auto first = [&](Token::Kind kind) -> qsizetype {
        return std::ranges::find(tokens, kind, &Token::kind) - tokens.begin();
    };
    const auto digits_between = [&](qsizetype from, qsizetype to) {
        return std::count_if(tokens.begin() + from, tokens.begin() + to,
                             [](const Token& token) { return token.kind == Token::digit; });
    };
    const qsizetype slash = first(Token::slash);
    if (digits_between(slash, size) > 0)
        return tallora::number_text(number); // a fraction
    const qsizetype exponent = first(Token::exponent);
    const qsizetype point = std::min(first(Token::point), exponent);
    const qsizetype whole_places = digits_between(0, point);
    const qsizetype places = digits_between(point, exponent);

    // Commas between the placeholders of the whole part group its digits; those that follow the
    // last placeholder divide by a thousand each.
    bool grouping = false;
    int shift = 2 * int(std::ranges::count(tokens, Token::percent, &Token::kind));
    qsizetype last = exponent;
    while (last > 0 && tokens[last - 1].kind != Token::digit)
        --last;
    qsizetype last_whole = point;
    while (last_whole > 0 && tokens[last_whole - 1].kind != Token::digit)
        --last_whole;
    const qsizetype first_digit = first(Token::digit);
    for (qsizetype index = 0; index < size; ++index) {
        if (tokens[index].kind != Token::comma)
            continue;
        if (index < point && first_digit < index && index < last_whole)
            grouping = true;
        else if (index >= last && index < exponent)
            shift -= 3;
    }

    // The power of ten leaves as many digits in the whole part as it has places, or a multiple of
    // them where the first is a "#".
    int power = 0;
    const auto rounded = [&] { return digits_of(number, shift - power, int(places)); };
    auto [whole, fraction] = rounded();
    if (exponent < size && number != 0) {
        const qsizetype wanted = std::max<qsizetype>(whole_places, 1);
        const bool engineering = wanted > 1 && tokens[first(Token::digit)].code == u'#';
        const auto power_for = [&](int magnitude) {
            return engineering ? int(std::floor(double(magnitude) / wanted)) * int(wanted)
                               : magnitude - int(wanted) + 1;
        };
        power = power_for(int(std::floor(std::log10(number))));
        std::tie(whole, fraction) = rounded();
        if (whole.size() > wanted) { // rounded up to one digit more
            power = power_for(power + int(wanted));
            std::tie(whole, fraction) = rounded();
        }
    }

    const auto placeholders = [&](qsizetype from, qsizetype to) {
        Tokens found;
        std::copy_if(tokens.begin() + from, tokens.begin() + to, std::back_inserter(found),
                     [](const Token& token) { return token.kind == Token::digit; });
        return found;
    };
    const std::vector<QString> whole_text = fill(placeholders(0, point), whole);
    const std::vector<QString> power_text =
        fill(placeholders(exponent, size), QString::number(std::abs(power)));
    // The fraction drops zeros at its end where "#" holds their place, and shows "?" as a space.
    const Tokens fraction_places = placeholders(point, exponent);
    qsizetype kept = fraction.size();
    while (kept > 0 && fraction[kept - 1] == u'0' && fraction_places[kept - 1].code != u'0')
        --kept;

    QString text;
    qsizetype whole_index = 0, fraction_index = 0, power_index = 0;
    for (qsizetype index = 0; index < size; ++index) {
        const Token& token = tokens[index];
        switch (token.kind) {
        case Token::digit:
            if (index < point) {
                if (!grouping)
                    text += whole_text[whole_index];
                else if (whole_index == 0)
                    text +=
                        grouped(std::accumulate(whole_text.begin(), whole_text.end(), QString()));
                ++whole_index;
            } else if (index < exponent) {
                if (const qsizetype at = fraction_index++; at < kept)
                    text += fraction[at];
                else if (token.code == u'?')
                    text += u' ';
            } else {
                text += power_text[power_index++];
            }
            break;
        case Token::point:
            text += u'.';
            break;
        case Token::exponent:
            text += power < 0 ? u"E-" : token.code == u'+' ? u"E+" : u"E";
            break;
        case Token::percent:
            text += u'%';
            break;
        case Token::slash:
            text += u'/';
            break;
        case Token::general:
            text += tallora::number_text(number);
            break;
        case Token::literal:
            text += token.text;
            break;
        default:
            break;
        }
    }
    if (whole_places == 0 && places > 0 && !whole.isEmpty()) // ".00" puts it before the point
        text.insert(text.indexOf(u'.') < 0 ? 0 : text.indexOf(u'.'), whole);
    return text;
}

QString NumberFormat::date_text(const Tokens& tokens, double number) const {
    constexpr double days_to_year_10000 = 2'958'466;
    if (number < 0 || number >= days_to_year_10000)
        return tallora::number_text(number);
    // Rounded to the fraction of a second that shows, or to the second.
    const int places = std::min<int>(std::ranges::count(tokens, Token::digit, &Token::kind), 3);
    const qint64 unit = qint64(std::pow(10, places));
    const qint64 ticks = std::llround(number * 86'400 * double(unit));
    const qint64 days = ticks / (86'400 * unit);
    const qint64 seconds = ticks / unit % 86'400;
    // Day 1 is 1900-01-01, and a day 60 was once counted that never was: 1900-02-29.
    const QDate date = dates_from_1904_ ? QDate(1904, 1, 1).addDays(days)
                                        : QDate(1899, 12, days < 60 ? 31 : 30).addDays(days);
    const int hour = int(seconds / 3600);
    const bool twelve_hours = std::ranges::count(tokens, Token::half_day, &Token::kind) > 0;
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    const auto padded = [](qint64 number, int width) {
        return QString::number(number).rightJustified(width, u'0');
    };

    QString text;
    for (auto token = tokens.begin(); token != tokens.end(); ++token) {
        const int width = std::min(token->count, 2);
        switch (token->kind) {
        case Token::year:
            text += token->count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
            break;
        case Token::month:
            text += token->count <= 2   ? padded(date.month(), width)
                    : token->count == 3 ? chinese.monthName(date.month(), QLocale::ShortFormat)
                                        : chinese.monthName(date.month(), QLocale::LongFormat);
            break;
        case Token::day:
            text += token->count <= 2 ? padded(date.day(), width)
                                      : chinese.dayName(date.dayOfWeek(),
                                                        token->count == 3 ? QLocale::ShortFormat
                                                                          : QLocale::LongFormat);
            break;
        case Token::hour:
            text += padded(twelve_hours ? (hour + 11) % 12 + 1 : hour, width);
            break;
        case Token::minute:
            text += padded(seconds / 60 % 60, width);
            break;
        case Token::second:
            text += padded(seconds % 60, width);
            break;
        case Token::half_day:
            text += token->text.split(u'/')[hour < 12 ? 0 : 1];
            break;
        case Token::elapsed: {
            const qint64 total = days * 86'400 + seconds;
            text += padded(token->code == u'h'   ? total / 3600
                           : token->code == u'm' ? total / 60
                                                 : total,
                           token->count);
            break;
        }
        case Token::point:
            text += u'.';
            for (qint64 digit = unit / 10;
                 digit > 0 && token + 1 != tokens.end() && token[1].kind == Token::digit;
                 digit /= 10, ++token)
                text += QChar(char16_t(u'0' + ticks / digit % 10));
            break;
        case Token::literal:
            text += token->text;
            break;
        case Token::slash:
            text += u'/';
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace tallora
