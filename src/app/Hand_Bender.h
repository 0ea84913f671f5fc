// Hand_Bender: how the bot bends with automatic bending off — it warms the stretch of the tube that one
// shared turn improves most, then turns it by dragging around the hot zone, as a player's hand would.
#pragma once

#include <cstddef>

#include "engine/scene/Transform_Math.h"

namespace eng {
class Engine;
}

namespace neon {

class Bot_Finger;

class Hand_Bender {
public:
    Hand_Bender(eng::Engine& engine, Bot_Finger& finger) : engine_(engine), finger_(finger) {}

    // One frame of bending the active tube onto its guide. Returns how many frames to wait before
    // the next step (0: go on at once).
    int Step();
    // Between bends: nothing is being warmed or turned (the game's Next may be pressed).
    bool Idle() const { return stage_ == e_Stage::Idle; }

private:
    enum class e_Stage { Idle, Heating, Turning };

    eng::Engine& engine_;
    Bot_Finger& finger_;
    e_Stage stage_ = e_Stage::Idle;
    int target_bone_ = 0;
    int sweep_ = 0;            // frames into the current stage
    float turned_ = 0;         // degrees still to sweep in the current bend
    eng::Vec3 warm_at_{0.0f};  // world point the heat zone is put on
    size_t expected_hot_ = 0;  // bones the warm-up was foreseen to heat
    float reach_extra_ = 0;    // learnt: how much further than foreseen the zone reaches
};

}  // namespace neon
