// The template path of a level number: "Levels/Level7" for level 7, built-in or downloaded.
#pragma once

#include "levels/IPathProvider.h"

class LevelLoaderPatchProvider : public IPathProvider {
public:
    explicit LevelLoaderPatchProvider(int _levelNumber) : levelNumber(_levelNumber) {}
    std::string GetPath() const override { return "Levels/Level" + std::to_string(levelNumber); }

    int levelNumber;
};
