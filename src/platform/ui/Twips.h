#pragma once
// Window and column sizes are given in twips: 15 twips are one pixel at 96 dpi.

inline constexpr int Twips(int twips) { return (twips + 7) / 15; }
