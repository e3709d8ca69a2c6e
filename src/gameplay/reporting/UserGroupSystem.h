// Puts the installation for good into test group "A" or "B", and reports each opening of the game.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class UserGroupSystem : public engine::Behaviour {
public:
    static constexpr const char* kFirstStartKey = "ugsFirststart";
    static constexpr const char* kUserGroupKey = "ugsUserGroup";
    static constexpr const char* kGameOpenedEvent = "Game opened";
    static constexpr float kStartDelay = 1.0f;

    std::vector<std::string> userGroupList;
    std::string userGroup;
    const std::string& UserGroup() const { return userGroup; }

    void Start() override;

    static void Describe(engine::Fields<UserGroupSystem>&) {}

private:
    void Init();
};
