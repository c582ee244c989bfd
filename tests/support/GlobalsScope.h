#pragma once
// Keeps the process-wide paths and list orders of a test: saved when made, put back when it
// ends, so a test may set them freely.

#include "store/Globals.h"

#include <QString>
#include <QStringList>

class GlobalsScope {
public:
    GlobalsScope()
        : m_mdb(MdbPath), m_ini(IniPath), m_orders{MiseOrder, KisyuOrder, AreaOrder, MakerOrder} {}
    ~GlobalsScope() {
        MdbPath = m_mdb;
        IniPath = m_ini;
        MiseOrder = m_orders[0];
        KisyuOrder = m_orders[1];
        AreaOrder = m_orders[2];
        MakerOrder = m_orders[3];
    }
    GlobalsScope(const GlobalsScope&) = delete;
    GlobalsScope& operator=(const GlobalsScope&) = delete;

private:
    QString m_mdb, m_ini, m_orders[4];
};

// The four list orders, set or read together (shop, model, area, maker).
inline void setListOrders(const QString& mise, const QString& kisyu, const QString& area, const QString& maker) {
    MiseOrder = mise;
    KisyuOrder = kisyu;
    AreaOrder = area;
    MakerOrder = maker;
}
inline QStringList listOrders() { return {MiseOrder, KisyuOrder, AreaOrder, MakerOrder}; }
