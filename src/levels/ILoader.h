// A source of level content: empties the level folder, places the level, says when it is there.
#pragma once

#include <string>

#include "levels/IPathProvider.h"
#include "platform/core/Event.h"

namespace Framework {

class ILoader {
public:
    virtual ~ILoader() = default;
    virtual engine::Event<>& OnLoadFinished() = 0;
    virtual engine::Event<>& OnLoadStarted() = 0;
    // Raised instead of OnLoadFinished when the level's content is refused; the text is the
    // reader's one line (file, object, field and what is wrong).
    virtual engine::Event<std::string>& OnLoadFailed() = 0;
    virtual void LoadLevel(const IPathProvider& _pathProvider) = 0;
};

}  // namespace Framework
