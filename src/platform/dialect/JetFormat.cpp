#include "platform/dialect/JetFormat.h"

#include "platform/db/DateText.h"
#include "platform/dialect/DateReading.h"

#include <QLocale>
#include <QSet>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace JetFormat {

namespace {

using SqlValues::Value;

Result text(const QString& s) { return {Result::Text, s}; }
Result null() { return {Result::Null, {}}; }
Result unreadable() { return {Result::Error, {}}; }

// --- eras -------------------------------------------------------------------------------

struct Era {
    int year, month, day;
    const char16_t* name;
    const char16_t* first;
    char16_t letter;
};
// As a Japanese system counts them.
const Era kEras[] = {
    {1868, 1, 1, u"明治", u"明", u'M'},   {1912, 7, 30, u"大正", u"大", u'T'}, {1926, 12, 25, u"昭和", u"昭", u'S'},
    {1989, 1, 8, u"平成", u"平", u'H'},   {2019, 5, 1, u"令和", u"令", u'R'},
};
QDate startOf(const Era& e) { return QDate(e.year, e.month, e.day); }
// The era of a date; nullptr before the first.
const Era* eraOf(const QDate& d) {
    const Era* found = nullptr;
    for (const Era& e : kEras)
        if (d >= startOf(e)) found = &e;
    return found;
}

// --- the pattern ------------------------------------------------------------------------

// One character of a pattern; `literal` when it stood in double quotes or after "\".
struct PChar {
    QChar c;
    bool literal;
};
using Chars = std::vector<PChar>;

// The pattern's characters; nothing when a quote is left open.
std::optional<Chars> charsOf(const QString& pattern) {
    Chars out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const int close = int(pattern.indexOf(u'"', i + 1));
            if (close < 0) return std::nullopt;
            for (int k = i + 1; k < close; ++k) out.push_back({pattern[k], true});
            i = close;
        } else if (c == u'\\') {
            if (i + 1 < pattern.size()) out.push_back({pattern[++i], true});
        } else {
            out.push_back({c, false});
        }
    }
    return out;
}

std::vector<Chars> sectionsOf(const Chars& chars) {
    std::vector<Chars> out(1);
    for (const PChar& p : chars) {
        if (!p.literal && p.c == u';') out.emplace_back();
        else out.back().push_back(p);
    }
    return out;
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool has(const Chars& chars, const char* set) {
    for (const PChar& p : chars)
        if (!p.literal && p.c.unicode() < 128 && std::strchr(set, char(p.c.unicode()))) return true;
    return false;
}

// --- numbers ----------------------------------------------------------------------------

// The digits of v (not negative) rounded half up to `decimals` places on its fifteen
// significant digits: the whole part without leading zeros ("" for none) and exactly
// `decimals` digits after the point.
std::pair<QString, QString> roundedDigits(double v, int decimals) {
    QString whole, frac;
    if (v == 0) return {QString(), QString(decimals, u'0')};
    const QString e = QString::number(v, 'e', 14);  // d.dddddddddddddde+XX
    const int mark = int(e.indexOf(u'e'));
    const QString digits = e.left(1) + e.mid(2, mark - 2);
    const int point = e.mid(mark + 1).toInt() + 1;  // digits before the point
    if (point <= 0) {
        whole = QStringLiteral("0");
        frac = QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        whole = digits + QString(point - digits.size(), u'0');
    } else {
        whole = digits.left(point);
        frac = digits.mid(point);
    }
    if (frac.size() > decimals) {
        const bool up = frac[decimals] >= u'5';
        frac.truncate(decimals);
        if (up) {
            QString all = whole + frac;
            int i = int(all.size()) - 1;
            while (i >= 0 && all[i] == u'9') all[i--] = u'0';
            if (i >= 0) all[i] = QChar(all[i].unicode() + 1);
            else all.prepend(u'1');
            whole = all.left(all.size() - decimals);
            frac = all.right(decimals);
        }
    } else {
        frac += QString(decimals - frac.size(), u'0');
    }
    int lead = 0;
    while (lead < whole.size() && whole[lead] == u'0') ++lead;
    return {whole.mid(lead), frac};
}

QString grouped(const QString& digits) {
    QString out = digits;
    for (int i = int(out.size()) - 3; i > 0; i -= 3) out.insert(i, u',');
    return out;
}

// One section of a number pattern, read.
struct NumberSection {
    enum Kind { Literal, Whole, Fraction, Point, Percent, ExpMark, Exponent };
    struct Item {
        Kind kind;
        QString text;       // Literal
        QChar place;        // Whole, Fraction, Exponent: '0' or '#'
        bool upper = true;  // ExpMark: "E" or "e"
        bool plus = false;  // ExpMark: the sign always shown
    };
    std::vector<Item> items;
    int wholes = 0, fractions = 0, percents = 0, thousands = 0;
    int leadingZeros = 0;  // whole places from the first "0" on
    bool grouping = false;
    bool scientific = false;
    // What every value formatted by the section needs, read with it once.
    std::vector<QChar> fractionPlaces;    // "0" or "#" of each place after the point
    int exponentZeros = 0;                // the exponent's "0" places
    int firstWhole = -1, lastWhole = -1;  // the items of the first and the last whole place
    bool interior = false;                // literals stand between whole places ("000-0000")
};

NumberSection readNumberSection(const Chars& chars) {
    NumberSection s;
    NumberSection::Kind part = NumberSection::Whole;
    std::vector<int> commas;  // whole places before each "," of the whole part
    for (size_t i = 0; i < chars.size(); ++i) {
        const PChar p = chars[i];
        const QChar c = p.c;
        if (p.literal) {
            s.items.push_back({NumberSection::Literal, QString(c), {}});
        } else if (c == u'0' || c == u'#') {
            s.items.push_back({part, {}, c});
            if (part == NumberSection::Whole) ++s.wholes;
            else if (part == NumberSection::Fraction) ++s.fractions;
        } else if (c == u'.' && part == NumberSection::Whole) {
            s.items.push_back({NumberSection::Point, {}, {}});
            part = NumberSection::Fraction;
        } else if (c == u',' && part == NumberSection::Whole) {
            commas.push_back(s.wholes);
        } else if (c == u'%') {
            s.items.push_back({NumberSection::Percent, {}, {}});
            ++s.percents;
        } else if ((c == u'E' || c == u'e') && part != NumberSection::Exponent && i + 1 < chars.size() &&
                   !chars[i + 1].literal && (chars[i + 1].c == u'+' || chars[i + 1].c == u'-')) {
            s.items.push_back({NumberSection::ExpMark, {}, {}, c == u'E', chars[i + 1].c == u'+'});
            s.scientific = true;
            part = NumberSection::Exponent;
            ++i;
        } else {
            // Anything else stands as it is ("Nil" in "#,##0.00;;;Nil").
            s.items.push_back({NumberSection::Literal, QString(c), {}});
        }
    }
    // A "," between whole places groups the digits by thousands; one after the last whole
    // place (before the point) counts the number in thousands.
    for (int before : commas) {
        if (before > 0 && before < s.wholes) s.grouping = true;
        else if (before > 0 && before == s.wholes) ++s.thousands;
    }
    // The whole places from the first "0" on always show a digit.
    int seen = 0;
    for (const auto& item : s.items)
        if (item.kind == NumberSection::Whole) {
            if (item.place == u'0' && s.leadingZeros == 0) s.leadingZeros = s.wholes - seen;
            ++seen;
        }
    for (int i = 0; i < int(s.items.size()); ++i) {
        const auto& item = s.items[size_t(i)];
        if (item.kind == NumberSection::Fraction) s.fractionPlaces.push_back(item.place);
        if (item.kind == NumberSection::Exponent && item.place == u'0') ++s.exponentZeros;
        if (item.kind == NumberSection::Whole) {
            if (s.firstWhole < 0) s.firstWhole = i;
            s.lastWhole = i;
        }
    }
    for (int i = s.firstWhole + 1; i < s.lastWhole; ++i)
        if (s.items[size_t(i)].kind == NumberSection::Literal) s.interior = true;
    return s;
}

// The text of v (not negative) by one section.
QString formatSection(double v, const NumberSection& s, bool* shownZero) {
    v *= std::pow(100.0, s.percents);
    v /= std::pow(1000.0, s.thousands);
    int exponent = 0;
    QString whole, frac;
    if (s.scientific) {
        const int places = std::max(s.wholes, 1);
        if (v != 0) exponent = int(std::floor(std::log10(v))) - (places - 1);
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::tie(whole, frac) = roundedDigits(v / std::pow(10.0, exponent), s.fractions);
            if (whole.size() <= places) break;
            ++exponent;  // 9.999 rounded to 10.00
        }
    } else {
        std::tie(whole, frac) = roundedDigits(v, s.fractions);
    }
    if (shownZero) *shownZero = whole.isEmpty() && frac.count(u'0') == frac.size();
    if (whole.size() < s.leadingZeros) whole.prepend(QString(s.leadingZeros - whole.size(), u'0'));
    // Trailing "#" places show no zero.
    {
        int keep = int(frac.size());
        while (keep > 0 && s.fractionPlaces[size_t(keep - 1)] == u'#' && frac[keep - 1] == u'0') --keep;
        frac.truncate(keep);
    }
    // The whole part's places: literals between them take their places among the digits
    // ("000-0000"); otherwise the digits stand together, grouped if asked.
    const int first = s.firstWhole, last = s.lastWhole;
    QString wholeText;
    if (s.interior) {
        QString rest = whole;
        for (int i = last; i >= first; --i) {
            const auto& item = s.items[size_t(i)];
            if (item.kind == NumberSection::Literal) {
                wholeText.prepend(item.text);
            } else if (item.kind == NumberSection::Whole) {
                if (i == first) {
                    wholeText.prepend(rest);
                    rest.clear();
                } else if (!rest.isEmpty()) {
                    wholeText.prepend(rest.back());
                    rest.chop(1);
                }
            }
        }
    } else {
        wholeText = s.grouping ? grouped(whole) : whole;
    }
    QString out;
    bool wholeDone = false;
    int fracAt = 0;
    bool exponentDone = false;
    bool negativeExponent = exponent < 0;
    for (int i = 0; i < int(s.items.size()); ++i) {
        const auto& item = s.items[size_t(i)];
        switch (item.kind) {
        case NumberSection::Literal: out += item.text; break;
        case NumberSection::Whole:
            if (!wholeDone) {
                out += wholeText;
                wholeDone = true;
                i = last;
            }
            break;
        case NumberSection::Point:
            // Digits before the point show even without a place for them (".00").
            if (!wholeDone) {
                out += whole;
                wholeDone = true;
            }
            if (!frac.isEmpty()) out += u'.';
            break;
        case NumberSection::Fraction:
            if (fracAt < frac.size()) out += frac[fracAt];
            ++fracAt;
            break;
        case NumberSection::Percent: out += u'%'; break;
        case NumberSection::ExpMark:
            out += item.upper ? u'E' : u'e';
            if (negativeExponent) out += u'-';
            else if (item.plus) out += u'+';
            break;
        case NumberSection::Exponent:
            if (!exponentDone) {
                const int zeros = s.exponentZeros;
                QString digits = QString::number(std::abs(exponent));
                if (digits == QLatin1String("0") && zeros == 0) digits.clear();
                if (digits.size() < zeros) digits.prepend(QString(zeros - digits.size(), u'0'));
                out += digits;
                exponentDone = true;
            }
            break;
        }
    }
    return out;
}

// A number pattern read: its sections, and which of them were left empty.
struct NumberPattern {
    std::vector<NumberSection> sections;
    std::vector<bool> empty;
};
std::optional<NumberPattern> readNumberPattern(const Chars& chars) {
    const std::vector<Chars> texts = sectionsOf(chars);
    if (texts.size() > 4) return std::nullopt;
    NumberPattern p;
    for (const Chars& t : texts) {
        p.sections.push_back(readNumberSection(t));
        p.empty.push_back(t.empty());
    }
    return p;
}

Result formatNumber(const Value& v, const NumberPattern& pattern) {
    const std::vector<NumberSection>& sections = pattern.sections;
    if (v.kind == Value::Null) {
        if (sections.size() < 4) return null();
        return text(formatSection(0, sections[3], nullptr));
    }
    if (v.kind == Value::Text) return text(v.text);  // a text that is no number stays as it is
    const double x = v.kind == Value::Number ? v.number : SqlValues::dayNumber(v.date);
    if (!std::isfinite(x)) return unreadable();
    // The section of the value: positive, negative, zero; an empty one stands for the first.
    auto usable = [&](size_t i) { return i < sections.size() && !pattern.empty[i]; };
    if (x < 0 && usable(1)) return text(formatSection(-x, sections[1], nullptr));
    if (x == 0 && usable(2)) return text(formatSection(0, sections[2], nullptr));
    bool zero = false;
    const QString out = formatSection(std::fabs(x), sections[0], &zero);
    // A negative value that rounds to nothing shows no minus.
    return text(x < 0 && !zero ? u'-' + out : out);
}

// --- dates ------------------------------------------------------------------------------

enum class DKind {
    Literal, Day, WeekdayEn, ShortDate, LongDate, WeekdayJa, WeekdayNumber, Week, Month, MonthEn, Quarter,
    DayOfYear, Year2, Year4, Hour, Hour12, Minute, Second, LongTime, General, AmPm, AmPmSystem, Era, EraYear,
};
struct DToken {
    DKind kind;
    int length = 1;  // 1 or 2 digits; 3 or 4 letters of a name; the era's 1 to 3
    QString text;    // Literal; AmPm: the pattern's letters ("AM/PM", "a/p")
};

// Reads a date pattern; nothing when a letter in it is no date token.
std::optional<std::vector<DToken>> readDatePattern(const Chars& chars) {
    std::vector<DToken> out;
    const int n = int(chars.size());
    auto run = [&](int i, QChar lower, int most) {
        int k = i;
        while (k < n && k - i < most && !chars[size_t(k)].literal && chars[size_t(k)].c.toLower() == lower) ++k;
        return k - i;
    };
    auto lowerAt = [&](int i, int count) {
        QString s;
        for (int k = i; k < i + count && k < n; ++k) {
            if (chars[size_t(k)].literal) return QString();
            s += chars[size_t(k)].c.toLower();
        }
        return s;
    };
    for (int i = 0; i < n;) {
        const PChar p = chars[size_t(i)];
        if (p.literal || !isAsciiLetter(p.c)) {
            out.push_back({DKind::Literal, 0, QString(p.c)});
            ++i;
            continue;
        }
        const QChar c = p.c.toLower();
        auto take = [&](DKind k, int length, int used) {
            out.push_back({k, length, {}});
            i += used;
        };
        // A token of as many letters as stand in a row, up to `most`.
        auto takeRun = [&](DKind k, int most) {
            const int r = run(i, c, most);
            take(k, r, r);
        };
        switch (c.unicode()) {
        case u'c': take(DKind::General, 1, 1); break;
        case u'd': {
            const int r = run(i, c, 6);
            static const DKind kinds[] = {DKind::Day, DKind::Day, DKind::WeekdayEn, DKind::WeekdayEn,
                                          DKind::ShortDate, DKind::LongDate};
            take(kinds[r - 1], r, r);
            break;
        }
        case u'w': {
            const int r = run(i, c, 2);
            take(r == 2 ? DKind::Week : DKind::WeekdayNumber, r, r);
            break;
        }
        case u'm': {
            const int r = run(i, c, 4);
            take(r >= 3 ? DKind::MonthEn : DKind::Month, r, r);
            break;
        }
        case u'q': take(DKind::Quarter, 1, 1); break;
        case u'y': {
            const int r = run(i, c, 4);
            if (r == 4) take(DKind::Year4, 4, 4);
            else if (r >= 2) take(DKind::Year2, 2, 2);
            else take(DKind::DayOfYear, 1, 1);
            break;
        }
        case u'h': takeRun(DKind::Hour, 2); break;
        case u'n': takeRun(DKind::Minute, 2); break;
        case u's': takeRun(DKind::Second, 2); break;
        case u't':
            if (run(i, c, 5) != 5) return std::nullopt;
            take(DKind::LongTime, 5, 5);
            break;
        case u'g': takeRun(DKind::Era, 3); break;
        case u'e': takeRun(DKind::EraYear, 2); break;
        case u'a': {
            if (lowerAt(i, 5) == QLatin1String("am/pm")) {
                QString typed;
                for (int k = i; k < i + 5; ++k) typed += chars[size_t(k)].c;
                out.push_back({DKind::AmPm, 5, typed});
                i += 5;
            } else if (lowerAt(i, 4) == QLatin1String("ampm")) {
                take(DKind::AmPmSystem, 4, 4);
            } else if (lowerAt(i, 3) == QLatin1String("a/p")) {
                QString typed;
                for (int k = i; k < i + 3; ++k) typed += chars[size_t(k)].c;
                out.push_back({DKind::AmPm, 3, typed});
                i += 3;
            } else {
                const int r = run(i, c, 4);
                if (r < 3) return std::nullopt;
                take(DKind::WeekdayJa, r, r);
            }
            break;
        }
        default: return std::nullopt;
        }
    }
    // What a token means by the others is settled here, once for every value: "m" and "mm"
    // are minutes right after an hour or right before seconds, and with AM/PM anywhere the
    // hours count to 12.
    auto neighbour = [&](int i, int step) {
        for (int k = i + step; k >= 0 && k < int(out.size()); k += step)
            if (out[size_t(k)].kind != DKind::Literal) return out[size_t(k)].kind;
        return DKind::Literal;
    };
    bool twelve = false;
    for (int i = 0; i < int(out.size()); ++i) {
        DToken& t = out[size_t(i)];
        if (t.kind == DKind::Month && (neighbour(i, -1) == DKind::Hour || neighbour(i, 1) == DKind::Second))
            t.kind = DKind::Minute;
        if (t.kind == DKind::AmPm || t.kind == DKind::AmPmSystem) twelve = true;
    }
    if (twelve)
        for (DToken& t : out)
            if (t.kind == DKind::Hour) t.kind = DKind::Hour12;
    return out;
}

QString twoDigits(int v, int length) { return length >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')) : QString::number(v); }

const QLocale& english() {
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

QString longTime(const QTime& t) {
    return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute(), 2, 10, QChar(u'0')).arg(t.second(), 2, 10, QChar(u'0'));
}
QString shortDate(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
QString longDate(const QDate& d) {
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}
// General Date: the date alone at midnight, the time alone on day zero, else both.
QString generalDate(const QDateTime& dt) {
    if (dt.time() == QTime(0, 0)) return shortDate(dt.date());
    if (dt.date() == DateText::dayZero()) return longTime(dt.time());
    return shortDate(dt.date()) + u' ' + longTime(dt.time());
}
QString amPm(int hour) { return hour < 12 ? QStringLiteral("午前") : QStringLiteral("午後"); }

Result formatDate(const QDateTime& dt, const std::vector<DToken>& tokens, const Weeks::Rule& weeks) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    const Era* era = nullptr;
    QString out;
    for (const DToken& k : tokens) {
        switch (k.kind) {
        case DKind::Literal: out += k.text; break;
        case DKind::Day: out += twoDigits(d.day(), k.length); break;
        case DKind::WeekdayEn:
            out += english().dayName(d.dayOfWeek(), k.length >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
            break;
        case DKind::ShortDate: out += shortDate(d); break;
        case DKind::LongDate: out += longDate(d); break;
        case DKind::WeekdayJa: out += weekdayName(d.dayOfWeek() % 7, k.length >= 4); break;
        case DKind::WeekdayNumber: out += QString::number(Weeks::weekday(d, weeks.firstDay)); break;
        case DKind::Week: out += QString::number(Weeks::weekOfYear(d, weeks)); break;
        case DKind::Month: out += twoDigits(d.month(), k.length); break;
        case DKind::MonthEn:
            out += english().monthName(d.month(), k.length >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
            break;
        case DKind::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
        case DKind::DayOfYear: out += QString::number(d.dayOfYear()); break;
        case DKind::Year2: out += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar(u'0')); break;
        case DKind::Year4: out += QString::number(d.year()); break;
        case DKind::Hour: out += twoDigits(t.hour(), k.length); break;
        case DKind::Hour12: out += twoDigits((t.hour() + 11) % 12 + 1, k.length); break;
        case DKind::Minute: out += twoDigits(t.minute(), k.length); break;
        case DKind::Second: out += twoDigits(t.second(), k.length); break;
        case DKind::LongTime: out += longTime(t); break;
        case DKind::General: out += generalDate(dt); break;
        case DKind::AmPmSystem: out += amPm(t.hour()); break;
        case DKind::AmPm: {
            // "AM/PM" or "A/P", each half in the case it was typed in.
            const bool am = t.hour() < 12;
            const int half = k.length == 5 ? 3 : 2;
            out += am ? k.text.left(half - 1) : k.text.mid(half, k.length - half);
            break;
        }
        case DKind::Era:
        case DKind::EraYear: {
            if (!era) era = eraOf(d);
            if (!era) return unreadable();
            if (k.kind == DKind::EraYear) {
                out += twoDigits(d.year() - era->year + 1, k.length);
            } else if (k.length == 1) {
                out += QChar(era->letter);
            } else {
                out += QString::fromUtf16(k.length == 2 ? era->first : era->name);
            }
            break;
        }
        }
    }
    return text(out);
}

// The date a value stands for in a date pattern; nothing for a text that names none.
std::optional<QDateTime> dateOf(const Value& v) {
    switch (v.kind) {
    case Value::Date: return v.date;
    case Value::Number: return SqlValues::fromDayNumber(v.number);
    case Value::Text: return DateReading::looseDate(v.text);
    default: return std::nullopt;
    }
}

Result formatWithDatePattern(const Value& v, const std::vector<DToken>& tokens, const Weeks::Rule& weeks) {
    if (v.kind == Value::Null) return null();
    const auto dt = dateOf(v);
    if (!dt) return v.kind == Value::Text ? text(v.text) : null();
    return formatDate(*dt, tokens, weeks);
}

// --- texts ------------------------------------------------------------------------------

QString valueText(const Value& v) {
    switch (v.kind) {
    case Value::Number: return v.text.isNull() ? SqlValues::numberText(v.number) : v.text;  // "090..." as typed
    case Value::Date: return SqlValues::dateValueText(v.date);
    case Value::Text: return v.text;
    default: return {};
    }
}

// The sections of a text pattern (one for a value, a second for an empty one); nothing
// when it cannot be read: more than two sections, or a letter that is no literal.
std::optional<std::vector<Chars>> readTextPattern(const Chars& chars) {
    std::vector<Chars> sections = sectionsOf(chars);
    if (sections.size() > 2) return std::nullopt;
    for (const Chars& s : sections)
        for (const PChar& p : s)
            if (!p.literal && isAsciiLetter(p.c)) return std::nullopt;
    return sections;
}

Result formatText(const Value& v, const std::vector<Chars>& sections) {
    QString value = valueText(v);
    const bool empty = v.kind == Value::Null || value.isEmpty();
    if (empty && sections.size() < 2) return v.kind == Value::Null ? null() : text(QString());
    const Chars& s = empty ? sections[1] : sections[0];
    bool leftToRight = false;
    for (const PChar& p : s) {
        if (p.literal) continue;
        if (p.c == u'<') value = value.toLower();
        if (p.c == u'>') value = value.toUpper();
        if (p.c == u'!') leftToRight = true;
    }
    if (empty) value.clear();
    std::vector<int> places;
    for (int i = 0; i < int(s.size()); ++i)
        if (!s[size_t(i)].literal && (s[size_t(i)].c == u'@' || s[size_t(i)].c == u'&')) places.push_back(i);
    std::vector<QString> filled(s.size());
    for (int i = 0; i < int(s.size()); ++i)
        if (s[size_t(i)].literal || !QStringLiteral("@&<>!").contains(s[size_t(i)].c)) filled[size_t(i)] = s[size_t(i)].c;
    if (places.empty()) {
        QString out = value;
        for (const QString& f : filled) out += f;
        return text(out);
    }
    const int n = int(value.size()), count = int(places.size());
    for (int k = 0; k < count; ++k) {
        // Characters fill the places from the right, or from the left after "!"; a place
        // without one shows a blank ("@") or nothing ("&"); more characters than places
        // stand together at the first place (the last after "!").
        const int place = places[size_t(leftToRight ? k : count - 1 - k)];
        const int at = leftToRight ? k : n - 1 - k;
        QString& cell = filled[size_t(place)];
        if (at >= 0 && at < n) cell = value[at];
        else cell = s[size_t(place)].c == u'@' ? QStringLiteral(" ") : QString();
    }
    if (n > count) {
        if (leftToRight) filled[size_t(places.back())] += value.mid(count);
        else filled[size_t(places.front())].prepend(value.left(n - count));
    }
    QString out;
    for (const QString& f : filled) out += f;
    return text(out);
}

// --- named formats ----------------------------------------------------------------------

std::optional<double> numberOf(const Value& v) {
    switch (v.kind) {
    case Value::Number: return v.number;
    case Value::Date: return SqlValues::dayNumber(v.date);
    default: return std::nullopt;
    }
}

bool isNamed(const QString& lowerName) {
    static const QSet<QString> names{
        "general number", "currency",    "fixed",     "standard",   "percent",     "scientific",
        "yes/no",         "true/false",  "on/off",    "general date", "long date", "medium date",
        "short date",     "long time",   "medium time", "short time"};
    return names.contains(lowerName);
}

// The number pattern a named number format stands for (by its name in lower case);
// nullptr for the other names.
const char* namedNumberPattern(const QString& lowerName) {
    static const std::pair<const char*, const char*> patterns[] = {
        {"currency", "¥#,##0;-¥#,##0"}, {"fixed", "0.00"},         {"standard", "#,##0.00"},
        {"percent", "0.00%"},           {"scientific", "0.00E+00"},
    };
    for (const auto& [name, pattern] : patterns)
        if (lowerName == QLatin1String(name)) return pattern;
    return nullptr;
}

// A named format other than those of numbers, by its name in lower case.
Result named(const Value& v, const QString& name) {
    auto words = [&](const char* yes, const char* no) {
        if (v.kind == Value::Null) return null();
        const auto x = numberOf(v);
        if (!x) return text(v.text);
        return text(QString::fromLatin1(*x != 0 ? yes : no));
    };
    auto date = [&](QString (*f)(const QDateTime&)) {
        if (v.kind == Value::Null) return null();
        const auto dt = dateOf(v);
        if (!dt) return v.kind == Value::Text ? text(v.text) : null();
        return text(f(*dt));
    };
    if (name == QLatin1String("general number")) {
        if (v.kind == Value::Null) return null();
        const auto x = numberOf(v);
        return text(x ? SqlValues::numberText(*x) : v.text);
    }
    if (name == QLatin1String("yes/no")) return words("Yes", "No");
    if (name == QLatin1String("true/false")) return words("True", "False");
    if (name == QLatin1String("on/off")) return words("On", "Off");
    if (name == QLatin1String("general date")) return date(generalDate);
    if (name == QLatin1String("long date")) return date([](const QDateTime& dt) { return longDate(dt.date()); });
    if (name == QLatin1String("medium date"))
        return date([](const QDateTime& dt) { return dt.date().toString(QStringLiteral("yy-MM-dd")); });
    if (name == QLatin1String("short date")) return date([](const QDateTime& dt) { return shortDate(dt.date()); });
    if (name == QLatin1String("long time")) return date([](const QDateTime& dt) { return longTime(dt.time()); });
    if (name == QLatin1String("medium time"))
        return date([](const QDateTime& dt) {
            const QTime t = dt.time();
            return QStringLiteral("%1:%2 ")
                       .arg((t.hour() + 11) % 12 + 1, 2, 10, QChar(u'0'))
                       .arg(t.minute(), 2, 10, QChar(u'0')) +
                   amPm(t.hour());
        });
    return date([](const QDateTime& dt) { return dt.time().toString(QStringLiteral("HH:mm")); });  // short time
}

}  // namespace

QString weekdayName(int sunday0, bool full) {
    static const QString names = QStringLiteral("日月火水木金土");
    const QString n = names.mid(((sunday0 % 7) + 7) % 7, 1);
    return full ? n + QStringLiteral("曜日") : n;
}

QDate eraStart(const QString& name) {
    for (const Era& e : kEras)
        if (name == QString::fromUtf16(e.name) || name == QString::fromUtf16(e.first) ||
            (name.size() == 1 && name[0].toUpper() == QChar(e.letter)))
            return startOf(e);
    return {};
}

// A pattern read once, for every value it formats.
struct Pattern {
    enum Kind { Plain, Named, Number, Text, Date, Literals, Unreadable } kind = Plain;
    QString name;             // Named: in lower case
    std::vector<Chars> text;  // Text: its sections
    NumberPattern number;     // Number, Literals
    std::vector<DToken> date; // Date, Literals
};

Pattern* newPattern(const QString& text) {
    auto* p = new Pattern;
    if (text.isEmpty()) return p;
    const QString lower = text.toLower();
    if (const char* numbers = namedNumberPattern(lower)) {
        // A named number format is the pattern it stands for, read once as any other.
        p->kind = Pattern::Number;
        p->number = *readNumberPattern(*charsOf(QString::fromUtf8(numbers)));
        return p;
    }
    if (isNamed(lower)) {
        p->kind = Pattern::Named;
        p->name = lower;
        return p;
    }
    p->kind = Pattern::Unreadable;
    const auto chars = charsOf(text);
    if (!chars) return p;
    // The kind of the pattern: digit places make it a number pattern, then text places a
    // text pattern; anything else is read as a date pattern (whose letters must all be
    // date tokens; signs and other characters stand as they are).
    bool letters = false;
    for (const PChar& c : *chars)
        if (!c.literal && isAsciiLetter(c.c)) letters = true;
    if (has(*chars, "0#%") || !letters) {
        auto number = readNumberPattern(*chars);
        if (!number) return p;
        p->number = std::move(*number);
        p->kind = Pattern::Number;
    }
    if (p->kind == Pattern::Number && has(*chars, "0#%")) return p;
    if (has(*chars, "@&<>!")) {
        auto sections = readTextPattern(*chars);
        if (!sections) {
            p->kind = Pattern::Unreadable;
            return p;
        }
        p->kind = Pattern::Text;
        p->text = std::move(*sections);
        return p;
    }
    auto date = readDatePattern(*chars);
    if (!date) {
        p->kind = Pattern::Unreadable;
        return p;
    }
    p->date = std::move(*date);
    // Only literals: a number shows them as its section does, a date as a date pattern.
    p->kind = letters ? Pattern::Date : Pattern::Literals;
    return p;
}

void deletePattern(void* pattern) { delete static_cast<Pattern*>(pattern); }

Result format(const Value& v, const Pattern& p, const Weeks::Rule& weeks) {
    switch (p.kind) {
    case Pattern::Plain:
        switch (v.kind) {
        case Value::Null: return null();
        case Value::Number: return text(SqlValues::numberText(v.number));
        case Value::Date: return text(SqlValues::dateValueText(v.date));
        default: return text(v.text);
        }
    case Pattern::Named: return named(v, p.name);
    case Pattern::Number: return formatNumber(v, p.number);
    case Pattern::Text: return formatText(v, p.text);
    case Pattern::Date: return formatWithDatePattern(v, p.date, weeks);
    case Pattern::Literals:
        if (v.kind == Value::Text) return text(v.text);
        return v.kind == Value::Date ? formatWithDatePattern(v, p.date, weeks) : formatNumber(v, p.number);
    default: return unreadable();
    }
}

Result format(const Value& v, const QString& pattern, const Weeks::Rule& weeks) {
    const std::unique_ptr<Pattern> p(newPattern(pattern));
    return format(v, *p, weeks);
}

}  // namespace JetFormat
