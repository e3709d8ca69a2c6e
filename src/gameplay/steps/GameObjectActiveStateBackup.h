// Records whether an object is shown in the scene and shows or hides it again on a resume.
#pragma once

#include "gameplay/steps/ChooseStateBackupBase.h"
#include "platform/core/GameObject.h"

class GameObjectActiveStateBackup : public ChooseStateBackupBase {
public:
    engine::ObjRef<engine::GameObject> targetGameObject;  // empty: the backup's own object
    bool activeStatus = false;

    void Save() override;
    void Reset() override;

    static void Describe(engine::Fields<GameObjectActiveStateBackup>& f) {
        f.Inherit<ChooseStateBackupBase>();
        f("targetGameObject", &GameObjectActiveStateBackup::targetGameObject);
    }

private:
    engine::GameObject* Target() const;
    bool saved_ = false;
};
