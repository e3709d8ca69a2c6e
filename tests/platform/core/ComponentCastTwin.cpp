// A class named as one in ComponentCastTest.cpp, in this unit's own anonymous namespace: some
// compilers give the two the same type name, yet they are different types.
#include "platform/core/GameObject.h"

namespace {
class Twin : public engine::Component {
public:
    double weight = 0;
};
}  // namespace

engine::Component& AddOtherTwin(engine::GameObject& go) { return go.AddComponent<Twin>(); }
