// A placeholder component of the content package's scene objects; it does nothing.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

namespace Framework {

class PackageLoader : public engine::Behaviour {
public:
    void Start() override {}
    void Update() override {}
    static void Describe(engine::Fields<PackageLoader>&) {}
};

}  // namespace Framework
