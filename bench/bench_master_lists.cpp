// The shop, model, area and maker lists read their whole master at every opening. Each
// opening (code order, no filter) is measured next to the plain SQL that reads the same
// rows, on the samples of 10^5 and 10^6 records (support/FillVsSql.h); the masters are the
// same in both samples (200 shops, 2,000 models, 20 areas, 40 makers). The shop and model
// lists' baselines read the filter's areas or makers too, as the windows do at opening.
#include "masters/MasterList.h"
#include "store/MasterCodeList.h"
#include "support/FillVsSql.h"

#include <optional>

namespace {

// `filter`: the master whose entries the window's filter lists at opening (in code order),
// read on the same connection as the list, as the window reads it.
template <class W>
void addList(const char* name, const char* sql, std::optional<Master> filter = std::nullopt) {
    AddFillVsSql<W>(
        name, [](const QString&) { return std::make_unique<W>(nullptr); },
        [sql, filter](const QString&) {
            std::vector<PlainSql> plain{{QString::fromUtf8(sql)}};
            if (filter) plain.push_back({MasterListQuery(*filter, QString())});
            return plain;
        });
}

void registerAll() {
    addList<Mise_Kensaku>("Mise_Kensaku",
                          "SELECT A.MiseCd, A.MiseName, B.AreaName, A.PKankin, A.SKankin, A.Rank, A.Address1, "
                          "A.Address2, A.Tel, A.Fax, A.Parking, A.Resting, A.Comment, A.KousinDate "
                          "FROM MiseMst A LEFT OUTER JOIN AreaMst B ON A.AreaCd = B.AreaCd ORDER BY A.MiseCd",
                          Master::Area);
    addList<Kisyu_Kensaku>("Kisyu_Kensaku",
                           "SELECT A.KisyuCd, A.KisyuName, B.MakerName, A.HatubaiDate, A.Rank, A.Type, A.Comment, "
                           "A.KousinDate FROM KisyuMst AS A LEFT OUTER JOIN MakerMst AS B ON A.MakerCd = B.MakerCd "
                           "ORDER BY A.KisyuCd",
                           Master::Maker);
    addList<Area_Kensaku>("Area_Kensaku", "SELECT * FROM AreaMst ORDER BY AreaCd");
    addList<Maker_Kensaku>("Maker_Kensaku", "SELECT * FROM MakerMst ORDER BY MakerCd");
}

}  // namespace

int main(int argc, char** argv) { return RunFillVsSql(argc, argv, registerAll); }
