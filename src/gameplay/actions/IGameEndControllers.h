// What the delayed win and loss actions ask of the win and lose flows. The flows bind their
// controllers under these interfaces in the game scene's container.
#pragma once

class IGameWinController {
public:
    virtual ~IGameWinController() = default;
    virtual void WinGame() = 0;
};

class IGameLooseController {
public:
    virtual ~IGameLooseController() = default;
    virtual void LooseGame() = 0;
};
