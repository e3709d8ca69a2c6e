// States that the state manager can hand control to, and the loading-progress listener.
#pragma once

namespace Framework::Interfaces {

class IState {
public:
    virtual ~IState() = default;
    virtual void Load() = 0;
    virtual void Unload() = 0;
};

class ILoadingProgressListener {
public:
    virtual ~ILoadingProgressListener() = default;
    virtual void SetLoadingProgress(float _progress) = 0;
};

}  // namespace Framework::Interfaces
