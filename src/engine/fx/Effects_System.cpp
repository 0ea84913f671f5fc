#include "engine/fx/Effects_System.h"

#include <algorithm>

#include "engine/fx/Animator.h"
#include "engine/fx/Particle_System.h"

namespace eng {

namespace {

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ref<T>& r : list)
        if (T* t = r.Get())
            out.push_back(t);
    return out;
}

// Advances each live, active and enabled member; by index, since an animation event may wake
// new members (appended) or destroy old ones (their references turn null).
template <class T>
void Advance_All(std::vector<Ref<T>>& list, float game_delta) {
    for (size_t i = 0; i < list.size(); ++i) {
        T* t = list[i].Get();
        if (t && t->Is_Active_And_Enabled())
            t->Advance(game_delta);
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

Effects_System::Effects_System(Engine& engine) : audio_(engine) { engine.Add_Frame_System(*this); }

void Effects_System::Advance(float game_delta) {
    tweens_.Advance(game_delta);
    Advance_All(animators_, game_delta);
    Advance_All(particles_, game_delta);
    audio_.Advance(game_delta);
}

void Effects_System::Add(Animator& animator) { animators_.push_back(&animator); }

void Effects_System::Add(Particle_System& particles) { particles_.push_back(&particles); }

std::vector<Animator*> Effects_System::Animators() const { return Live(animators_); }

std::vector<Particle_System*> Effects_System::Particle_Systems() const { return Live(particles_); }

}  // namespace eng
