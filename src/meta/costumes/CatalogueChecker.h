// Refuses a costume catalogue that the game could only mend at run time: a circle of linked
// elements (the game cuts it and logs), a slot whose default element is missing (nothing to fall
// back on), two elements with one id (the second can never be found) and a record the catalogue
// cannot load (a slot outside the ten among them).
#pragma once

#include <string>
#include <vector>

#include "platform/scene/ContentProblem.h"
#include "platform/scene/Resources.h"

namespace costumes {

class CatalogueChecker {
public:
    explicit CatalogueChecker(engine::Resources& resources) : resources_(resources) {}

    // The element records directly under `folders`, loaded as the catalogue loads them.
    // `listedIn` is the file naming the folders, where a problem of the whole catalogue is told.
    std::vector<engine::ContentProblem> Check(const std::vector<std::string>& folders, const std::string& listedIn) const;

private:
    engine::Resources& resources_;
};

}  // namespace costumes
