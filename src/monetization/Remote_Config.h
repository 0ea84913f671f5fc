// Remote_Config: the three remote settings of the game, read from the advert provider's remote values.
#pragma once

namespace eng {
class Engine_Log;
class Remote_Values;
}  // namespace eng

namespace neon {

struct Remote_Config {
    int progression = 1;  // level list number, 1 to 3 (Game_Control.Set_Level_List)
    int customer = 0;     // 1: customers queue at the auction (Game_Control.Set_Show_Customers)
    int autobend = 1;     // 1: hot glass bends towards its guide by itself (Game_Control.Set_Auto_Bend)

    // The settings with each field taken from the value of the same name. A value that is
    // missing, not a whole number or out of its range is logged and the field keeps its default.
    static Remote_Config From(const eng::Remote_Values& values, eng::Engine_Log& log);
};

}  // namespace neon
