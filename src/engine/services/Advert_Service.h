// Advert_Service: the engine's contract with an advertising provider — start-up, full-screen and banner adverts, remote values.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/services/Ad_Request.h"
#include "engine/services/Remote_Values.h"

namespace eng {

struct Time;

// Everything runs on the main thread. Nothing the service reports reaches the game inside one of
// its calls: reports and the ready callback are delivered by Pump, which the engine calls once per
// frame at a frame boundary (before the frame's updates).
class Advert_Service {
public:
    virtual ~Advert_Service() = default;

    // Begins start-up. `on_ready` runs once, from a later Pump, when the service is ready (the
    // remote values are in by then). A second call replaces a callback that has not run yet.
    virtual void Initialize(std::function<void()> on_ready) = 0;
    virtual bool Is_Initialized() const = 0;
    // Whether an advert of `format` is loaded and would show at once.
    virtual bool Is_Available(Ad_Format format) const = 0;
    // Shows a full-screen advert (Interstitial or Rewarded) for `request`, copied as it is now;
    // `level` is the provider's own level argument. Returns the show's id (never 0); every report
    // about the show goes to the copied request's On_Report. A show that cannot be served is
    // reported Failed, or, when the provider has nothing to offer at all, not reported.
    virtual uint64_t Show(Ad_Format format, const Ad_Request& request, int level) = 0;
    // The banner placement (shown until hidden; no reports).
    virtual void Show_Banner() = 0;
    virtual void Hide_Banner() = 0;
    virtual bool Is_Banner_Shown() const = 0;
    // The provider's minimum time between interstitials, in seconds of real time.
    virtual float Interstitial_Interval() const = 0;
    // The remote values delivered at start-up (empty before the service is ready).
    virtual const Remote_Values& Remote() const = 0;
    // Frame boundary: advances the service to `time.Real_Time` and delivers what is due.
    virtual void Pump(const Time& time) = 0;
};

}  // namespace eng
