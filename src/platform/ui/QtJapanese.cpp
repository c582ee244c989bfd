/*
 * Installs Qt's Japanese catalogue at most once per process; the translator is owned by the
 * application object.
 */
#include "platform/ui/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtJapanese() {
    // Lives as long as the application; installed once.
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        // A failed load or install leaves translator null, so a later call tries again.
        delete t;
        return false;
    }
    translator = t;
    return true;
}
