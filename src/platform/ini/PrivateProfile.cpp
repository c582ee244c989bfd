#include "platform/ini/PrivateProfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace PrivateProfile {
namespace {

// One line of the file without its line ending.
struct Line {
    QString text;
    QString ending;  // "\n", "\r\n" or "" for a last line without one
};

bool loadLines(const QString& path, QList<Line>& lines, bool& exists) {
    lines.clear();
    QFile f(path);
    exists = f.exists();
    if (!exists) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString all = QString::fromUtf8(f.readAll());
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype nl = all.indexOf(u'\n', pos);
        Line l;
        if (nl < 0) {
            l.text = all.mid(pos);
            pos = all.size();
        } else {
            l.text = all.mid(pos, nl - pos);
            l.ending = QStringLiteral("\n");
            if (l.text.endsWith(u'\r')) {
                l.text.chop(1);
                l.ending = QStringLiteral("\r\n");
            }
            pos = nl + 1;
        }
        lines.push_back(l);
    }
    return true;
}

// The section name of a "[name]" line, or a null text for any other line.
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return QString();
    qsizetype close = t.indexOf(u']');
    if (close < 0) close = t.size();
    return t.mid(1, close - 1).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line (null when the line has none).
QString keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return QString();
    const QString k = line.left(eq).trimmed();
    if (k.startsWith(u';')) return QString();  // a comment
    return k;
}

// Range [first, end) of the lines in the first section called `section`; first = -1
// when there is none (first is the index of the "[section]" line itself).
void findSection(const QList<Line>& lines, const QString& section, qsizetype& first,
                 qsizetype& end) {
    first = -1;
    end = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i].text);
        if (name.isNull()) continue;
        if (first >= 0) {
            end = i;
            return;
        }
        if (sameName(name, section)) first = i;
    }
}

QString cutToBytes(const QString& s, int size) {
    if (size <= 0) return QString();
    const qsizetype limit = size - 1;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const bool pair = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
        const char32_t u = pair ? QChar::surrogateToUcs4(s[i], s[i + 1]) : s[i].unicode();
        const int n = u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
        if (bytes + n > limit) break;
        bytes += n;
        i += pair ? 2 : 1;
    }
    return s.left(i);
}

bool hasLineBreak(const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); }

}  // namespace

QString read(const QString& section, const QString& key, const QString& def, int size,
             const QString& path) {
    QList<Line> lines;
    bool exists = false;
    if (path.isEmpty() || !loadLines(path, lines, exists) || !exists)
        return cutToBytes(def, size);
    qsizetype first, end;
    findSection(lines, section, first, end);
    if (first < 0) return cutToBytes(def, size);
    for (qsizetype i = first + 1; i < end; ++i) {
        const QString k = keyOf(lines[i].text);
        if (k.isNull() || !sameName(k, key)) continue;
        QString v = lines[i].text.mid(lines[i].text.indexOf(u'=') + 1).trimmed();
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return cutToBytes(v, size);
    }
    return cutToBytes(def, size);
}

bool write(const QString& section, const QString& key, const QString& value,
           const QString& path) {
    if (path.isEmpty() || section.trimmed().isEmpty() || key.trimmed().isEmpty()) return false;
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (section.contains(u']') || key.contains(u'=') || key.trimmed().startsWith(u';'))
        return false;

    QList<Line> lines;
    bool exists = false;
    if (!loadLines(path, lines, exists)) return false;

    QString eol = QStringLiteral("\n");
    for (const Line& l : lines)
        if (!l.ending.isEmpty()) {
            eol = l.ending;
            break;
        }
    const QString entry = key.trimmed() + u'=' + value;

    qsizetype first, end;
    findSection(lines, section, first, end);
    bool done = false;
    if (first >= 0) {
        qsizetype last = first;  // the last line of the section that is not blank
        for (qsizetype i = first + 1; i < end; ++i) {
            if (!lines[i].text.trimmed().isEmpty()) last = i;
            const QString k = keyOf(lines[i].text);
            if (!k.isNull() && sameName(k, key)) {
                lines[i].text = entry;
                done = true;
                break;
            }
        }
        if (!done) {
            if (lines[last].ending.isEmpty()) lines[last].ending = eol;
            lines.insert(last + 1, Line{entry, eol});
        }
    } else {
        if (!lines.isEmpty() && lines.back().ending.isEmpty()) lines.back().ending = eol;
        lines.push_back(Line{u'[' + section.trimmed() + u']', eol});
        lines.push_back(Line{entry, eol});
    }

    QString all;
    for (const Line& l : lines) all += l.text + l.ending;
    QSaveFile f(path);
    // A file in a folder we may not create files in can still be rewritten in place.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = all.toUtf8();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace PrivateProfile
