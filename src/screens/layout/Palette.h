#pragma once
// The colours of every screen, in one place so the game keeps one look.

#include "engine/core/Math.h"

namespace palette {
inline constexpr vesk::Color kBlush{1.00f, 0.84f, 0.89f, 1};       // page backgrounds
inline constexpr vesk::Color kRose{0.93f, 0.36f, 0.56f, 1};        // primary buttons
inline constexpr vesk::Color kPlum{0.36f, 0.18f, 0.38f, 1};        // titles and strong text
inline constexpr vesk::Color kLilac{0.78f, 0.70f, 0.95f, 1};       // secondary panels
inline constexpr vesk::Color kMint{0.60f, 0.90f, 0.78f, 1};        // positive accents, progress
inline constexpr vesk::Color kCream{1.00f, 0.98f, 0.94f, 1};       // cards
inline constexpr vesk::Color kGold{1.00f, 0.80f, 0.25f, 1};        // coins
inline constexpr vesk::Color kShade{0.10f, 0.05f, 0.12f, 0.65f};   // dimming behind popups
inline constexpr vesk::Color kCurtain{0.62f, 0.07f, 0.16f, 1};     // stage curtain
inline constexpr vesk::Color kViolet{0.58f, 0.44f, 0.88f, 1};      // ad buttons
inline constexpr vesk::Color kOwned{0.30f, 0.72f, 0.52f, 1};       // owned marks
inline constexpr vesk::Color kIconBack{0.95f, 0.91f, 0.97f, 1};    // behind item pictures
inline constexpr vesk::Color kWhite{1, 1, 1, 1};
inline constexpr vesk::Color kInk{0.20f, 0.12f, 0.22f, 1};
}  // namespace palette
