/*
 * Fills the shared prefecture array from a fixed list of 47 names. Each name is passed through
 * FixedText to a width of 10 and stored in entries 1 to 47, in the list's order.
 */
#include "store/Todouhuken.h"

#include "store/FixedText.h"

QString Todouhuken[51];

void Set_Todouhuken() {
    // In the order of their readings, as the shop register lists them.
    static const char* const names[47] = {
        "愛知県",
        "青森県",
        "秋田県",
        "石川県",
        "茨城県",
        "岩手県",
        "愛媛県",
        "大分県",
        "大阪府",
        "岡山県",
        "沖縄県",
        "香川県",
        "鹿児島県",
        "神奈川県",
        "岐阜県",
        "京都府",
        "熊本県",
        "群馬県",
        "高知県",
        "埼玉県",
        "佐賀県",
        "滋賀県",
        "静岡県",
        "島根県",
        "千葉県",
        "東京都",
        "徳島県",
        "栃木県",
        "鳥取県",
        "富山県",
        "長崎県",
        "長野県",
        "奈良県",
        "新潟県",
        "兵庫県",
        "広島県",
        "福井県",
        "福岡県",
        "福島県",
        "北海道",
        "三重県",
        "宮城県",
        "宮崎県",
        "山形県",
        "山口県",
        "山梨県",
        "和歌山県",
    };
    // Entry i + 1 takes names[i], so the numbering starts at 1, as the value lists do. A repeated
    // call writes the same texts again.
    for (int i = 0; i < 47; ++i) Todouhuken[i + 1] = FixedText(QString::fromUtf8(names[i]), 10);
}
