#pragma once
// Builds entries of the four masters for a test database: a shop, a machine model, an area
// or a maker with its code and name, a setter for each further column a test sets (named
// after the column), and every column not set left NULL, as a value the user did not
// enter. The entry goes in by one INSERT with bound values, as PlayRecord adds a play
// record.
//
// The store's own writers are not used: they give a new entry its code and refuse a shop
// of an area that no entry has, while tests must also be shown what older files hold
// (codes that name nothing, entries without a name).
//
//     Shop("00001", "駅前").areaCd("00001").store();
//     Model("00002", "K2").makerCd("00001").rank(3).storeIn(path);
//     Area("00001", "北").store();

#include "store/MasterCodeList.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>
#include <utility>

// The row of one entry, whatever its master.
class MasterEntryRow {
public:
    // Adds the entry to the database at `dbPath`; a refused row fails the test.
    void storeIn(const QString& dbPath) const;
    // Adds it to the database the windows read (MdbPath).
    void store() const;

protected:
    // A null name leaves the name NULL.
    MasterEntryRow(Master m, const QString& code, const QString& name);
    void set(const char* column, const QVariant& stored);
    static QVariant textOrNull(const QString& t) { return t.isNull() ? QVariant() : QVariant(t); }

private:
    Master m_master;
    QList<std::pair<QString, QVariant>> m_columns;  // in the order set; a column set twice keeps its last value
};

// The setters every master has, each returning the entry for the next.
template <class Self>
class MasterEntry : public MasterEntryRow {
public:
    // Nothing (std::nullopt) leaves the rank NULL.
    Self& rank(std::optional<qint64> r) { return with("Rank", r ? QVariant(*r) : QVariant()); }
    Self& comment(const QString& t) { return with("Comment", textOrNull(t)); }
    // The time of the last save.
    Self& kousinDate(const QDate& day, const QTime& t = QTime(0, 0));
    // A stored value as it stands, for any other column or a value the program would refuse.
    Self& column(const char* name, const QVariant& stored) { return with(name, stored); }

protected:
    using MasterEntryRow::MasterEntryRow;
    Self& with(const char* name, const QVariant& stored) {
        set(name, stored);
        return static_cast<Self&>(*this);
    }
};

class Shop : public MasterEntry<Shop> {
public:
    explicit Shop(const QString& code, const QString& name = QString()) : MasterEntry(Master::Mise, code, name) {}
    Shop& areaCd(const QString& code) { return with("AreaCd", textOrNull(code)); }
    Shop& pKankin(std::optional<double> rate) { return with("PKankin", rate ? QVariant(*rate) : QVariant()); }
    Shop& sKankin(std::optional<double> rate) { return with("SKankin", rate ? QVariant(*rate) : QVariant()); }
};

class Model : public MasterEntry<Model> {
public:
    explicit Model(const QString& code, const QString& name = QString()) : MasterEntry(Master::Kisyu, code, name) {}
    Model& makerCd(const QString& code) { return with("MakerCd", textOrNull(code)); }
    Model& type(const QString& t) { return with("Type", textOrNull(t)); }
    // The release month, stored as its first day.
    Model& hatubaiDate(const QDate& day);
};

class Area : public MasterEntry<Area> {
public:
    explicit Area(const QString& code, const QString& name = QString()) : MasterEntry(Master::Area, code, name) {}
};

class Maker : public MasterEntry<Maker> {
public:
    explicit Maker(const QString& code, const QString& name = QString()) : MasterEntry(Master::Maker, code, name) {}
};

// Dates in their storage form, for the setters above.
QVariant MasterEntryDate(const QDate& day, const QTime& t);

template <class Self>
Self& MasterEntry<Self>::kousinDate(const QDate& day, const QTime& t) {
    return with("KousinDate", MasterEntryDate(day, t));
}

inline Model& Model::hatubaiDate(const QDate& day) { return with("HatubaiDate", MasterEntryDate(day, QTime(0, 0))); }
