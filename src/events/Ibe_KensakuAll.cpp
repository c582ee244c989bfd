/*
 * Opens the event list window on every IbentMst rule, with its shop and area joined in, by handing
 * the base window the settings below.
 */
#include "events/Ibe_KensakuAll.h"

namespace {

// Each sort caption pairs by position with an ORDER BY clause; the first clause matches the
// default order.
const EventListKind kAllRules{
    "Ibe_KensakuAll",
    "イベントマスタ検索",
    10830, 5535,
    360, 4335,
    "FROM IbentMst AS I "
    "LEFT JOIN MiseMst AS M ON I.MiseCd = M.MiseCd "
    "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd ",
    "ORDER BY I.IbentCd, I.EdaCd ",
    {"イベントコード", "ランク順", "更新日付"},
    {"ORDER BY I.IbentCd, I.EdaCd", "ORDER BY I.Rank DESC, I.IbentCd, I.EdaCd",
     "ORDER BY I.KousinDate DESC, I.IbentCd, I.EdaCd"},
    {120, 1560, 2760},
    {1455, 1095, 1215},
    "データなし！",
    "ＤＢへの接続失敗・・・",
    "検索失敗・・・",
};

}  // namespace

Ibe_KensakuAll::Ibe_KensakuAll(QWidget* parent) : EventListWindow(parent, kAllRules) {}
