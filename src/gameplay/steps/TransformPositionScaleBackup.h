// Records an object's world position and local scale and puts both back on a resume.
#pragma once

#include "gameplay/steps/ChooseStateBackupBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class TransformPositionScaleBackup : public ChooseStateBackupBase {
public:
    engine::ObjRef<engine::GameObject> trackedTransforms;  // empty: the backup's own object
    engine::Vector3 savedPos;
    engine::Vector3 savedScale = engine::Vector3::One();

    void Save() override;
    void Reset() override;

    static void Describe(engine::Fields<TransformPositionScaleBackup>& f) {
        f.Inherit<ChooseStateBackupBase>();
        f("trackedTransforms", &TransformPositionScaleBackup::trackedTransforms);
    }

private:
    bool saved_ = false;
};
