#include "backends/web/Web_Vibration.h"

#include <emscripten.h>

namespace eng {

namespace {
// clang-format off
EM_JS(int, neon_vibrate, (const int* pattern, int count), {
    // Without a gesture first the browser refuses, and says so in the console.
    if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive)) return 0;
    var times = [];
    for (var i = 0; i < count; ++i) times.push(HEAP32[(pattern >> 2) + i]);
    return navigator.vibrate(times) ? 1 : 0;
});
// clang-format on
}  // namespace

const std::vector<int>& Web_Vibration::Pattern(Haptic_Type type) {
    // The same feel as the controller rumble: rising taps for success, one short tap for a light
    // impact, one hard knock for a rigid one, two long buzzes for failure.
    static const std::vector<int> kSuccess{25, 60, 40};
    static const std::vector<int> kLight{12};
    static const std::vector<int> kRigid{45};
    static const std::vector<int> kFailure{180, 90, 180};
    switch (type) {
        case Haptic_Type::Success: return kSuccess;
        case Haptic_Type::Light_Impact: return kLight;
        case Haptic_Type::Rigid_Impact: return kRigid;
        case Haptic_Type::Failure: return kFailure;
    }
    return kLight;
}

void Web_Vibration::Play(Haptic_Type type) {
    const std::vector<int>& p = Pattern(type);
    played_ += neon_vibrate(p.data(), static_cast<int>(p.size()));
}

}  // namespace eng
