// Sprite_Shapes: the UI sprites the game draws in code (circles, panels, arrows, coin, lock, ...), for every backend.
#pragma once

namespace eng {
class Sprite_Library;
}

namespace neon {

// "Circle", "Ring", "Soft_Dot", "Rounded_Rect", "Panel", "Bar", "Star", "Check", "Cross", "Plus",
// "Arrow_Left", "Arrow_Right", "Arrow_Up", "Play", "Coin", "Lock", "Heart", "Video", "Gradient".
// White shapes are tinted by the picture's colour; "Coin" carries its own gold. The sprite files of
// content/sprites are the content's own and are not among these.
class Sprite_Shapes {
public:
    // Declares every shape to `library` (nothing is painted until a renderer asks).
    static void Declare_All(eng::Sprite_Library& library);
};

}  // namespace neon
