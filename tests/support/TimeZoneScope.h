#pragma once
// Puts the process into another time zone for the lifetime of the object.

#include <QByteArray>
#include <QtGlobal>
#include <time.h>

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

    // Clocks jumped from 00:00 to 01:00 here on 2005-10-16: that local midnight never was.
    static constexpr const char* kMidnightGapZone = "America/Sao_Paulo";

private:
    QByteArray m_old;
    bool m_had;
};
