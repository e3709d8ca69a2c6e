// Out-of-line destructors give each interface one home for its type information.
#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Interfaces/IInterstitialAdListener.h"
#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "framework/Interfaces/IVibrationSystem.h"

IAudioSystem::~IAudioSystem() = default;

namespace Framework::Interfaces {
IVibrationSystem::~IVibrationSystem() = default;
IInterstitialAdListener::~IInterstitialAdListener() = default;
IRewardedVideoAdListener::~IRewardedVideoAdListener() = default;
}  // namespace Framework::Interfaces
