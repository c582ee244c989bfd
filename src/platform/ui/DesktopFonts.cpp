#include "platform/ui/DesktopFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace {

const QString kProportional = QStringLiteral("ＭＳ Ｐゴシック");
const QString kFixed = QStringLiteral("ＭＳ ゴシック");

// Candidates by pitch, best first. IPAex Gothic has proportional half-width letters and
// full-width kana, kanji, letters and digits; IPA Gothic and the Noto CJK faces keep every
// full-width character full width as well. A face of the other pitch is the last resort.
QStringList candidates(const QString& windowsName) {
    if (windowsName == kProportional)
        return {QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")};
    if (windowsName == kFixed)
        return {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAexGothic")};
    return {};
}

}  // namespace

QStringList DesktopFaces(const QString& windowsName) {
    QStringList out;
    for (const QString& face : candidates(windowsName))
        if (QFontDatabase::hasFamily(face)) out << face;
    return out;
}

QFont DesktopFont(const QString& windowsName, qreal points) {
    // Every grid asks when it is made, and asking the font database costs about a tenth of
    // a millisecond per family; the installed faces do not change while the program runs,
    // so each name is looked up once. Only the GUI thread makes windows.
    static QHash<QString, QStringList> families;
    auto found = families.constFind(windowsName);
    if (found == families.constEnd()) {
        QStringList faces;
        if (!QFontDatabase::hasFamily(windowsName)) faces = DesktopFaces(windowsName);
        found = families.insert(windowsName, faces);
    }
    QFont f(windowsName);
    if (!found->isEmpty()) f.setFamilies(*found);
    f.setPointSizeF(points);
    return f;
}

void SetDesktopFonts() {
    for (const QString& name : {kProportional, kFixed}) {
        // A desktop that has the original font draws with it.
        if (QFontDatabase::hasFamily(name)) continue;
        const QStringList faces = DesktopFaces(name);
        QStringList substitutes = QFont::substitutes(name);
        for (const QString& face : faces) substitutes.removeAll(face);
        QFont::removeSubstitutions(name);
        QFont::insertSubstitutions(name, faces + substitutes);
    }
    // The window font names its stand-in itself: the same glyphs as through the
    // substitution, without Qt searching the desktop for the family it lacks first.
    const QStringList window = QFontDatabase::hasFamily(kProportional) ? QStringList{kProportional}
                                                                       : DesktopFaces(kProportional);
    QApplication::setFont(QFont(window.isEmpty() ? kProportional : window.first(), 9));
}
