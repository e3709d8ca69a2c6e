// Something a button in the level can operate, such as a door.
#pragma once

class IInteractiveObject {
public:
    virtual ~IInteractiveObject() = default;
    virtual void Interact() = 0;
};
