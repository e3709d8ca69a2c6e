/*
 * One second after starting, reports the opening, then draws a group on the first run or reads the
 * stored one on later runs; until then the group is empty.
 */
#include "gameplay/reporting/UserGroupSystem.h"

#include "framework/Utils/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sdk.h"

void UserGroupSystem::Start() { Invoke("Init", kStartDelay, [this] { Init(); }); }

void UserGroupSystem::Init() {
    userGroupList.push_back("A");
    userGroupList.push_back("B");
    if (sdk::Installed()) sdk::ProductAnalytics().AddDesignEvent(kGameOpenedEvent);

    bool firstStart = engine::PlayerPrefs::GetInt(kFirstStartKey, 0) == 0;
    if (firstStart) engine::PlayerPrefs::SetInt(kFirstStartKey, 1);
    if (firstStart) {
        userGroup = userGroupList[Framework::Utils::Random::Range(0, static_cast<int>(userGroupList.size()))];
        engine::PlayerPrefs::SetString(kUserGroupKey, userGroup);
    } else {
        // A flag stored without a group leaves the group empty, with no second draw.
        userGroup = engine::PlayerPrefs::GetString(kUserGroupKey, "");
    }
}
