#include "store/Ini.h"

#include "platform/ini/PrivateProfile.h"
#include "store/ColumnValues.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

namespace {

const QString kSection = QStringLiteral("Tavo");

struct Setting {
    const char* key;
    QString* value;
};

const Setting kSettings[] = {
    {"MiseOrder", &MiseOrder},
    {"KisyuOrder", &KisyuOrder},
    {"AreaOrder", &AreaOrder},
    {"MakerOrder", &MakerOrder},
};

}  // namespace

void Read_Ini() {
    // A 64-byte buffer: at most 63 bytes of each value are kept.
    for (const Setting& s : kSettings)
        *s.value = Cut_Null(
            PrivateProfile::read(kSection, QLatin1String(s.key), QString(), 64, IniPath));
}

bool Write_Ini() {
    bool ok = true;
    for (const Setting& s : kSettings)
        ok = PrivateProfile::write(kSection, QLatin1String(s.key), TrimBlanks(*s.value), IniPath) && ok;
    return ok;
}
