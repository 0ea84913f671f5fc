// Advert_Card: a full-screen advert drawn with UI widgets — a countdown, then a close button.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class Scene_Object;
class Text_Label;

// The local advert service puts a card prefab on screen for each full-screen advert and reads
// the card's state once per frame. The countdown runs on real time, so a paused or slowed game
// does not stretch it. The close button appears only when the countdown has ended; pressing it
// (the "Close" operation) ends the advert. A rewarded advert has paid only if its countdown ended.
class Advert_Card : public Component {
    ENG_COMPONENT(Advert_Card)
public:
    float Countdown = 5.0f;  // seconds until the close button appears (set by the service)
    bool Rewarded = false;   // a rewarded video: the countdown says when the reward is earned
    Ref<Text_Label> Countdown_Label;
    Ref<Scene_Object> Close_Button;

    void Start() override;
    void Update() override;
    // The close button's operation: ends the advert once the countdown is over.
    void Close();

    bool Countdown_Done() const { return done_; }
    bool Closed() const { return closed_; }
    // Seconds left on the countdown (0 once done).
    float Remaining() const;

private:
    void Refresh();
    double started_at_ = -1;
    bool done_ = false;
    bool closed_ = false;
};

}  // namespace eng
