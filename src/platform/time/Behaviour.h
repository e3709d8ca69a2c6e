// The base of game components: a Component with delayed calls by name and routines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float repeat, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine) { routine.Stop(); }
    void StopAllCoroutines();
};

}  // namespace engine
