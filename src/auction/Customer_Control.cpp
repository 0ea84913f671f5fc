/*
 * Keeps a queue of figures along local z, Customer_Gap apart. Prepare fills it once; after that
 * each Happy_Customer serves the first unmarked figure, adds a newcomer at the back and starts a
 * delayed step forward for the whole queue. Customers may hold references to figures already
 * destroyed, so the other methods go through Live_Customers, which keeps the queue order.
 */
#include "auction/Customer_Control.h"

#include "auction/Customer_Root.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "ui/Audio_Control.h"

namespace neon {

void Customer_Control::Describe(eng::Field_List<Customer_Control>& f) {
    f("Customer_Prefabs", &Customer_Control::Customer_Prefabs)(
        "Max_Customers", &Customer_Control::Max_Customers)("Customer_Gap", &Customer_Control::Customer_Gap)(
        "Spread_X", &Customer_Control::Spread_X);
}
ENG_REGISTER_COMPONENT(Customer_Control);

void Customer_Control::Awake() { Prepare(); }

std::vector<Customer_Root*> Customer_Control::Live_Customers() const {
    std::vector<Customer_Root*> live;
    for (const auto& c : Customers)
        if (Customer_Root* r = c.Get())
            live.push_back(r);
    return live;
}

void Customer_Control::Destroy_Served() {
    for (Customer_Root* c : Live_Customers())
        if (c->Marked_To_Remove)
            Get_Engine().Destroy(c->Object());
}

void Customer_Control::Prepare() {
    // Runs from the back, so that an erase does not shift entries still to be visited.
    for (size_t i = Customers.size(); i-- > 0;)
        if (!Customers[i])
            Customers.erase(Customers.begin() + static_cast<std::ptrdiff_t>(i));
    // Served figures go at the end of this frame; their entries drop out at a later Prepare.
    Destroy_Served();
    if (Initialized)
        return;
    if (Customer_Prefabs.empty()) {
        Get_Engine().Log().Warning(Object().Name() +
                                   ": Prepare(): no customer templates; the queue stays empty");
        return;
    }
    // Set only once templates exist, so a Prepare that found none can fill the queue on a later
    // call.
    Initialized = true;
    eng::Random& random = Get_Engine().Get_Random();
    // Add_Customer steps the index before it picks: with 3 templates, a draw of 2 gives the first
    // figure template 0, the next 1, then 2.
    Random_Index = random.Range(0, static_cast<int>(Customer_Prefabs.size()));
    for (int i = 0; i < Max_Customers; ++i) {
        // The front figure stands at x 0, the others at a random offset; with a gap of 2 the third
        // is at z 4.
        const float x = i == 0 ? 0.0f : random.Range(-Spread_X, Spread_X);
        if (Customer_Root* c = Add_Customer({x, 0.0f, Customer_Gap * static_cast<float>(i)}))
            c->Init_Customer();
    }
}

Customer_Root* Customer_Control::Add_Customer(eng::Vec3 position) {
    if (Customer_Prefabs.empty())
        return nullptr;
    // Advances even when the template proves missing, so the next call tries the following one.
    Random_Index = (Random_Index + 1) % static_cast<int>(Customer_Prefabs.size());
    const eng::Scene_Object* original = Customer_Prefabs[static_cast<size_t>(Random_Index)].Get();
    if (!original) {
        Get_Engine().Log().Warning(Object().Name() + ": a customer template is missing");
        return nullptr;
    }
    eng::Scene_Object& copy = Get_Engine().Instantiate(*original, &Object());
    copy.Set_Active(true);
    copy.Set_Local_Position(position);
    Customer_Root* root = copy.Get_Component<Customer_Root>();
    if (!root) {
        Get_Engine().Log().Warning(Object().Name() + ": customer template " + original->Name() +
                                   " has no Customer_Root");
        // Without a Customer_Root the copy could not be listed in Customers, and nothing here
        // would ever remove it.
        Get_Engine().Destroy(copy);
        return nullptr;
    }
    Customers.emplace_back(root);
    return root;
}

void Customer_Control::Happy_Customer() {
    if (!Object().Active_In_Hierarchy())
        return;
    // Taken before the newcomer is added, so its last entry is the figure to line up behind, even
    // if that one is marked.
    const std::vector<Customer_Root*> live = Live_Customers();
    Customer_Root* front = nullptr;
    for (Customer_Root* c : live)
        if (!c->Marked_To_Remove) {  // one already served is on its way out
            front = c;
            break;
        }
    // An empty queue skips only the cheer; a newcomer still joins below.
    if (!front) {
        Get_Engine().Log().Info(Object().Name() + ": Happy_Customer(): nobody is waiting");
    } else {
        front->Play_Happy_Customer();
        Orv::Audio_Control->Play("Cheer");
    }
    // The newcomer joins one place behind the last figure (or walks straight to the front).
    const float x = Get_Engine().Get_Random().Range(-Spread_X, Spread_X);
    eng::Vec3 at{x, 0.0f, Customer_Gap};
    if (!live.empty()) {
        const eng::Vec3 last = live.back()->Object().Local_Position();
        at = {x, last.y, last.z + Customer_Gap};
    }
    Add_Customer(at);
    Start_Routine(Delay_Move_Forward());
}

eng::Routine Customer_Control::Delay_Move_Forward() {
    co_await eng::Wait_Seconds{0.75f};
    // Listed after the wait, so it includes the newcomer and leaves out figures destroyed
    // meanwhile. Two quick calls run two routines, giving two steps.
    for (Customer_Root* c : Live_Customers()) c->Play_Move_Forward(Customer_Gap);
}

void Customer_Control::Show_Customers() {
    Object().Set_Active(true);
    for (Customer_Root* c : Live_Customers()) c->Check_Customer_Positions();
}

void Customer_Control::Hide_Customers() {
    Destroy_Served();
    Object().Set_Active(false);
}

}  // namespace neon
