// Table_Animation: a light pattern played from a table of rows, one row per step, looping.
#pragma once

#include "crafting/Pipe_Animation.h"

namespace neon {

// The patterns differ only in their table (and in when it is built): each derived pattern fills
// Frames, here in its constructor or in Start_Animation once the number of tubes is known.
class Table_Animation : public Pipe_Animation {
public:
    // `shared_column`: every tube takes column 0 of a row; otherwise tube k takes column k.
    Table_Animation(eng::Engine& engine, bool shared_column)
        : Pipe_Animation(engine), shared_column_(shared_column) {}

    float Step_Duration = 0.2f;  // seconds per step
    Table Frames;

    // Lights the row due now.
    void Update_Animation() final;
    // Lights the tubes by Frames[index]; an index outside the table does nothing.
    void Set_Frame(int index);

private:
    bool shared_column_;
};

}  // namespace neon
