// Where a content template is found.
#pragma once

#include <string>

class IPathProvider {
public:
    virtual ~IPathProvider() = default;
    virtual std::string GetPath() const = 0;
};
