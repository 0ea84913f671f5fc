// Customer_Control: the queue of customer figures in the showroom — filled once, served one per sale.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace neon {

class Customer_Root;

// Places lie along the queue object's local z: the front place is (0, 0, 0), place k is at
// z = k x Customer_Gap. The queue object's own active flag shows or hides every figure.
class Customer_Control : public eng::Component {
    ENG_COMPONENT(Customer_Control)
public:
    std::vector<eng::Ref<eng::Scene_Object>> Customer_Prefabs;  // figures copied into the queue
    std::vector<eng::Ref<Customer_Root>> Customers;             // the queue, front first
    int Max_Customers = 3;                                      // length of the first fill
    float Customer_Gap = 1.5f;                                  // distance between places
    bool Initialized = false;                                   // filled once already
    int Random_Index = 0;                                       // template used last
    float Spread_X = 0.5f;                                      // sideways scatter of new figures

    // Fills the queue when the queue object first becomes active.
    void Awake() override;

    // Forgets destroyed figures, removes served ones (end of frame) and fills the queue once.
    void Prepare();
    // The front customer cheers and leaves, a new one joins at the back, and 0.75 s later every
    // waiting figure steps one place forward. Does nothing while the queue is hidden.
    void Happy_Customer();
    // Shows the queue and puts figures pushed off their places back.
    void Show_Customers();
    // Removes served figures and hides the queue.
    void Hide_Customers();

    // The figures still in the scene, front first.
    std::vector<Customer_Root*> Live_Customers() const;

private:
    // A copy of the next template under the queue at `position`; null without templates.
    Customer_Root* Add_Customer(eng::Vec3 position);
    void Destroy_Served();
    eng::Routine Delay_Move_Forward();
};

}  // namespace neon
