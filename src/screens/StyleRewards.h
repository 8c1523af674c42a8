#pragma once
// What the collection screens and the suggestion share when a style is won: owning it once, and
// putting it on so the customize screen and the record agree on what is worn.

#include <cstdint>

#include "catalogue/StyleData.h"

class CustomStyleManager;

namespace screens {

/// Adds the style to the owned list unless it is there; true when it was added.
bool OwnStyle(std::int32_t styleId);
/// Whether the player owns the style.
bool OwnsStyle(std::int32_t styleId);
/// Wears an outfit pack: the default outfit is no longer the choice, the customize screen's marks clear,
/// and the pack becomes the current outfit there and in the record. Other types are left alone.
void WearOutfit(const StyleData& style);
/// Wears an outfit pack (as above) or an effect (current effect on the customize screen and the record).
void WearStyle(const StyleData& style);
/// A popup over the start screen opened or closed: the start screen's joystick would sit over its
/// buttons, so it stands aside while the popup is open.
void PopupOverStart(bool opened);
/// The game's style table (null before the scene has one).
const CustomStyleManager* Styles();

}  // namespace screens
