// The rhythms a plain object can ask the tick dispatcher for.
#pragma once

namespace Framework::Interfaces {

class ITick {
public:
    virtual ~ITick() = default;
    virtual void Tick() = 0;
};

class ITickFixed {
public:
    virtual ~ITickFixed() = default;
    virtual void TickFixed() = 0;
};

class ITickLate {
public:
    virtual ~ITickLate() = default;
    virtual void TickLate() = 0;
};

class ITickSec {
public:
    virtual ~ITickSec() = default;
    virtual void TickSec() = 0;
};

}  // namespace Framework::Interfaces
