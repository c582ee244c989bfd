#pragma once
// The list of every stored event rule ("イベントマスタ検索"), one row per rule, whatever its
// date, in code order at every opening; the user may order it by rank or by the time of
// the last save. The event search window opens it; it neither reads nor writes TmpTbl.

#include "events/EventList.h"

class Ibe_KensakuAll : public EventListWindow {
    Q_OBJECT
public:
    // Made while the opener is the active window, it stands over it.
    explicit Ibe_KensakuAll(QWidget* parent = activeWindowOfApp());
};
